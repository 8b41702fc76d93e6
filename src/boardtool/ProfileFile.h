#pragma once

#include <QString>
#include <QStringList>

// A Windows profile (INI) file in the Turkish ANSI code page, read and written the way the
// Windows profile functions do, so the file stays interchangeable with the tool that ran on
// Windows before:
// - names of sections and keys match without regard to case;
// - white space around names and values is dropped, and one pair of matching quotes around
//   a value is removed;
// - a read returns at most bufferSize - 1 characters, like a fixed read buffer;
// - writing one key rewrites that one line and leaves every other line byte for byte as it
//   was; a new key goes to the end of its section, a new section to the end of the file;
// - lines end in CR LF.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // Reads the file; a missing file is an empty profile. False with a reason only when an
    // existing file cannot be read.
    bool load(QString* error = nullptr);
    // Takes the file's bytes as they would be read from disk.
    void read(const QByteArray& bytes);
    // Writes the whole file at once (through a temporary file), so a failure never leaves
    // half a file behind.
    bool save(QString* error = nullptr) const;

    // The value as the profile read returns it, or an empty text when the key is missing.
    QString value(const QString& section, const QString& key, int bufferSize = 350) const;
    bool contains(const QString& section, const QString& key) const;
    // Sets one key in memory. A value that the profile read would alter (white space at
    // either end, or matching quotes around it) is written inside an extra pair of double
    // quotes, which the profile read removes again: both programs then read it unchanged.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    struct Entry {
        qsizetype line = -1;
        QString name;
        QString value;
    };
    Entry find(const QString& section, const QString& key) const;
    qsizetype sectionLine(const QString& section) const;
    qsizetype endOfSection(qsizetype headerLine) const;

    QString path_;
    QStringList lines_;
};
