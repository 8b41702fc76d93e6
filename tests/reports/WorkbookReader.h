#pragma once

// An exported workbook read back by openpyxl (python3-openpyxl, scripts/deps.sh): the width of
// each column by letter, and each row's 17 cells as [type name, value] ("int", "str",
// "datetime" with the value in ISO form, "NoneType" for an empty cell). Empty when the reader
// is not installed.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

inline QJsonObject readWorkbook(const QString& path) {
    const char* script = R"py(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
widths = {openpyxl.utils.get_column_letter(i): d.width
          for d in ws.column_dimensions.values() for i in range(d.min, d.max + 1)}
rows = [[[type(c.value).__name__,
          c.value.isoformat() if hasattr(c.value, 'isoformat') else c.value]
         for c in r] for r in ws.iter_rows(max_col=17)]
print(json.dumps({"widths": widths, "rows": rows}))
)py";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
