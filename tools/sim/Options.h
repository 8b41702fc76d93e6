/*
 * Parses the arguments that follow the command word into a map from name to value. A name listed
 * in `flags` is stored as "1", and any other name takes the next argument as its value. The
 * accessors then read that map, converting or demanding values, and throw std::invalid_argument on
 * malformed input so the caller can print the reason with the usage text.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <stdexcept>

// "--name value" pairs and "--flag" switches after the command word.
class Options {
public:
    Options(const QStringList& args, const QStringList& flags) {
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            if (!a.startsWith(QLatin1String("--")))
                throw std::invalid_argument(("unexpected argument: " + a).toStdString());
            const QString name = a.mid(2);
            if (flags.contains(name)) {
                values[name] = QStringLiteral("1");
            } else {
                if (i + 1 >= args.size())
                    throw std::invalid_argument(("missing value for " + a).toStdString());
                // A repeated name keeps only its last value, and the value is taken as it stands
                // even when it begins with "--".
                values[name] = args[++i];
            }
        }
    }
    bool has(const QString& name) const { return values.contains(name); }
    QString text(const QString& name, const QString& fallback = {}) const {
        return values.value(name, fallback);
    }
    int number(const QString& name, int fallback) const {
        // An absent name returns the fallback unchecked; only a value that is present must parse,
        // so "--baud fast" throws while omitting --baud does not.
        if (!has(name)) return fallback;
        bool ok = false;
        const int n = values[name].toInt(&ok);
        if (!ok)
            throw std::invalid_argument(QStringLiteral("--%1 needs a number, not \"%2\"")
                                            .arg(name, values[name])
                                            .toStdString());
        return n;
    }
    QString required(const QString& name) const {
        if (!has(name))
            throw std::invalid_argument(QStringLiteral("--%1 is required").arg(name).toStdString());
        return values[name];
    }

private:
    QMap<QString, QString> values;
};
