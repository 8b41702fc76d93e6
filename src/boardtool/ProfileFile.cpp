/*
 * Keeps the file as a list of decoded text lines and parses them again on every lookup, so
 * unrelated lines are never rewritten. load or read fill the list. find walks the lines, tracking
 * whether it is inside the wanted section. value strips one pair of quotes and cuts the length.
 * setValue replaces or inserts one line. save encodes every line back to the code page with CR LF.
 */
#include "ProfileFile.h"

#include "TurkishCodePage.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isProfileSpace(QChar c) {
    // CR and the DOS end-of-file mark count as white space in profile files.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
           c == QChar(0x1a);
}

QStringView trimmedLeft(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && isProfileSpace(text[start]))
        ++start;
    return text.mid(start);
}

QStringView trimmedRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && isProfileSpace(text[end - 1]))
        --end;
    return text.first(end);
}

QStringView trimmed(QStringView text) {
    return trimmedRight(trimmedLeft(text));
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name when the line is a section header.
bool sectionHeader(QStringView line, QString* name) {
    QStringView text = trimmedLeft(line);
    if (!text.startsWith(u'[')) return false;
    // The last ']' closes the name, so "[a]b]" gives "a]b" and anything after it is ignored. A
    // line with '[' but no ']' is not a header and is read as a key.
    qsizetype close = text.lastIndexOf(u']');
    if (close < 0) return false;
    *name = text.mid(1, close - 1).toString();
    return true;
}

// Name and raw value of a key line; false for blank lines and section headers.
bool keyLine(QStringView line, QString* name, QString* value) {
    QStringView text = trimmed(line);
    if (text.isEmpty()) return false;
    QString section;
    if (sectionHeader(text, &section)) return false;
    qsizetype equals = text.indexOf(u'=');
    // A line without '=' counts as a key with an empty value.
    if (equals < 0) {
        *name = text.toString();
        value->clear();
    } else {
        *name = trimmedRight(text.first(equals)).toString();
        *value = trimmedLeft(text.mid(equals + 1)).toString();
    }
    return true;
}

bool quotedPair(QStringView value) {
    // Size above one keeps a single quote from counting as a pair. "\"x\"" and "'x'" are pairs;
    // "\"x'" is not.
    return value.size() > 1 && (value.front() == u'"' || value.front() == u'\'') &&
           value.back() == value.front();
}

QString valueForWriting(QString value) {
    // A line break inside the value would split it over two lines on save, so each one becomes a
    // space.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    // For example, " a" would lose its leading space when read back, so it is stored as "\" a\"".
    // Reading strips the quotes and gives " a" again.
    bool altered = !value.isEmpty() && (isProfileSpace(value.front()) ||
                                        isProfileSpace(value.back()) || quotedPair(value));
    return altered ? u'"' + value + u'"' : value;
}

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

bool ProfileFile::load(QString* error) {
    lines_.clear();
    QFile file(path_);
    // lines_ is already empty here, so a missing file reads as an empty profile.
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    read(file.readAll());
    return true;
}

void ProfileFile::read(const QByteArray& bytes) {
    lines_.clear();
    const QString text = TurkishCodePage::decode(bytes);
    if (text.isEmpty()) return;
    // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and "". The empty last piece is dropped
    // and the CRs are chopped, leaving "a" and "b".
    lines_ = text.split(u'\n');
    // A final line end leaves an empty piece behind; it is not a line of its own.
    if (text.endsWith(u'\n')) lines_.removeLast();
    for (QString& line : lines_)
        if (line.endsWith(u'\r')) line.chop(1);
}

bool ProfileFile::save(QString* error) const {
    QByteArray bytes;
    // Every line gets CR LF, including the last, so a file that had no final line end gains one.
    for (const QString& line : lines_)
        bytes += TurkishCodePage::encode(line) + "\r\n";
    QSaveFile file(path_);
    // QSaveFile writes to a temporary file, and commit replaces the real file only when every step
    // succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

ProfileFile::Entry ProfileFile::find(const QString& section, const QString& key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QString name, value;
        if (sectionHeader(lines_[i], &name)) {
            // A later header with the same name turns the search back on, so keys in a repeated
            // section are found too. The first matching key in file order wins.
            inSection = sameName(name, section);
        } else if (inSection && keyLine(lines_[i], &name, &value) && sameName(name, key)) {
            return {i, name, value};
        }
    }
    return {};
}

QString ProfileFile::value(const QString& section, const QString& key, int bufferSize) const {
    const QString stored = find(section, key).value; // the view below must not outlive it
    QStringView value = stored;
    if (quotedPair(value)) value = value.mid(1, value.size() - 2);
    // Quotes are stripped before the length is cut. With bufferSize 350 at most 349 characters
    // come back; with 0 or 1 the result is empty.
    return value.first(qMin<qsizetype>(value.size(), qMax(bufferSize - 1, 0))).toString();
}

bool ProfileFile::contains(const QString& section, const QString& key) const {
    return find(section, key).line >= 0;
}

qsizetype ProfileFile::sectionLine(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        QString name;
        if (sectionHeader(lines_[i], &name) && sameName(name, section)) return i;
    }
    return -1;
}

// The line after the section's last non-blank line.
qsizetype ProfileFile::endOfSection(qsizetype headerLine) const {
    qsizetype end = headerLine + 1;
    for (qsizetype i = headerLine + 1; i < lines_.size(); ++i) {
        QString name;
        if (sectionHeader(lines_[i], &name)) break;
        // Trailing blank lines are not counted. With the header at 0, a key at 1, a blank at 2 and
        // the next header at 3, the result is 2, so a new key goes above the blank line.
        if (!trimmed(lines_[i]).isEmpty()) end = i + 1;
    }
    return end;
}

void ProfileFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString written = valueForWriting(value);
    Entry entry = find(section, key);
    if (entry.line >= 0) {
        // Keeps the key's spelling as found in the file and replaces only the value.
        lines_[entry.line] = entry.name + u'=' + written;
        return;
    }
    qsizetype header = sectionLine(section);
    if (header >= 0) {
        lines_.insert(endOfSection(header), key + u'=' + written);
        return;
    }
    // When the section is missing, the header and the key are appended at the end of the file.
    lines_ << u'[' + section + u']' << key + u'=' + written;
}
