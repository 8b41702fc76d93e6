#!/usr/bin/env python3
"""Kills a saving tarti with SIGKILL at random moments and checks that every record is whole.

    kill_harness.py BUILD_DIR [SAVES_PER_KIND] [WORK_DIR]

The worker (tarti_crash_worker) saves first weighings, second weighings, stored-tare
weighings, corrections and cancellations in turn on an SQLite data root and prints a line
after each save committed. The harness lets it run until its first save and a random
0-50 ms more, kills it, and after every kill checks the database: each completed or
cancelled weighing has exactly one backup row equal to it, no backup row lacks its weighing,
each correction has its trace, each open weighing has its entry side, the counter is not
below the highest ticket number, record and ticket numbers are unique, and every save the
worker reported is there. It stops when each kind reached SAVES_PER_KIND (default 100)
reported saves and prints the figures; the exit status is 1 when any check failed.
"""
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

COMPARED = ["Fis No", "Plaka", "Giris Tartisi", "Cikis Tartisi", "Net", "Con", "TCont",
            "Giris Tarihi", "Cikis Tarihi", "Sofor"]


def q(name):
    return '"%s"' % name


def check(db_path, reported):
    """Problems found in the database, as texts; [] when every record is whole."""
    problems = []
    db = sqlite3.connect(db_path)
    cols = ", ".join(q(c) for c in COMPARED)
    weighings = {row[0]: row[1:] for row in
                 db.execute('SELECT "KayitNo", %s FROM tartim' % cols)}
    backups = {}
    for row in db.execute('SELECT "KayitNo", %s FROM tartimyedek' % cols):
        backups.setdefault(row[0], []).append(row[1:])
    con = COMPARED.index("Con")
    for number, values in weighings.items():
        if values[con] in ("2", "i"):
            rows = backups.get(number, [])
            if len(rows) != 1:
                problems.append("record %s: %d backup rows" % (number, len(rows)))
            elif rows[0] != values:
                problems.append("record %s: backup differs %r %r" % (number, rows[0], values))
            if values[COMPARED.index("Net")] is None:
                problems.append("record %s: completed without net" % number)
        elif values[con] == "1":
            if values[COMPARED.index("Giris Tartisi")] is None:
                problems.append("record %s: open without entry weight" % number)
            if number in backups:
                problems.append("record %s: open but backed up" % number)
        else:
            problems.append("record %s: state %r" % (number, values[con]))
    for number in backups:
        if number not in weighings:
            problems.append("backup row %s without its record" % number)
    tickets = [v[0] for v in weighings.values()]
    if len(set(tickets)) != len(tickets):
        problems.append("a ticket number is used twice")
    counter = db.execute('SELECT "FisNo" FROM "FisNo"').fetchone()[0] or 0
    if tickets and counter < max(tickets):
        problems.append("counter %s below ticket %s" % (counter, max(tickets)))
    states = {row[0]: row[1:] for row in
              db.execute('SELECT "Plaka", "Con", "Sofor", "TCont", "KayitNo" FROM tartim')}
    traced = {row[0] for row in db.execute('SELECT DISTINCT "KayitNo" FROM "DuzeltmeKaydi"')}
    for kind, plate in reported:
        state, driver, mode, number = states.get(plate, (None, None, None, None))
        whole = {"first": state is not None,
                 "second": state == "2",
                 "tare": state in ("2", "i"),
                 "correct": state == "2" and mode == "4" and bool(driver) and number in traced,
                 "cancel": state == "i"}[kind]
        if not whole:
            problems.append("reported %s save of %s missing (state %r)" % (kind, plate, state))
    db.close()
    return problems, len(weighings)


def main():
    build = os.path.abspath(sys.argv[1])
    per_kind = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    work = sys.argv[3] if len(sys.argv) > 3 else tempfile.mkdtemp(prefix="tarti-kill-")
    root = os.path.join(work, "root")
    subprocess.run([os.path.join(build, "src", "tarti"), "--root", root, "--init-only"],
                   check=True, stdout=subprocess.DEVNULL,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    worker = os.path.join(build, "tests", "stations", "tarti_crash_worker")
    db_path = os.path.join(root, "data", "tarti.db")
    rng = random.Random(int(os.environ.get("TARTI_KILL_SEED", "1")))
    reported = []
    counts = {"first": 0, "second": 0, "tare": 0, "correct": 0, "cancel": 0}
    kills = attempts = checked = 0
    all_problems = []
    started = time.monotonic()
    run = 0
    while min(counts.values()) < per_kind:
        run += 1
        proc = subprocess.Popen([worker, root, str(run * 100000)], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        # The kill comes at a random moment after the first save, so a slow start (a
        # sanitizer build) does not decide where it lands.
        lines = [proc.stdout.readline()]
        time.sleep(rng.uniform(0.0, 0.05))
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            kills += 1
        lines += proc.stdout.read().splitlines()
        proc.wait()
        lines = [line.split() for line in lines if line.strip()]
        if not lines:
            print("the worker stopped without saving (exit %s)" % proc.returncode)
            return 1
        done = [(kind, plate) for kind, plate in lines if kind in counts]
        for kind, _ in done:
            counts[kind] += 1
        # The save under way when the kill came is an attempt too, whether it landed or not.
        attempts += len(done) + 1
        reported.extend(done)
        problems, checked = check(db_path, reported)
        all_problems.extend(problems)
    print("saves reported: first %(first)d, second %(second)d, stored tare %(tare)d, "
          "correction %(correct)d, cancellation %(cancel)d" % counts)
    print("saves attempted: %d, kills: %d, records checked: %d, half-saved or missing: %d, "
          "%.0f s" % (attempts, kills, checked, len(all_problems), time.monotonic() - started))
    for problem in all_problems[:20]:
        print("  " + problem)
    return 1 if all_problems else 0


if __name__ == "__main__":
    sys.exit(main())
