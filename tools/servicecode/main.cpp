// tarti-servicecode: the code that opens the serial settings of a site's settings screen,
// for service staff. The operator reads out the six-digit challenge the screen shows; the
// code is valid in that hour of that date, on the site's clock. Without a challenge it is the
// code of "TÜMÜNÜ TEMİZLE" on the record purge screen, which shows none.
#include "core/ServiceCode.h"
#include "platform/DataRoot.h"
#include "platform/SiteSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the eight-digit code for a challenge of the settings screen's lock."));
    parser.addHelpOption();
    const QCommandLineOption challenge(QStringLiteral("challenge"),
                                       QStringLiteral("The six digits the screen shows; "
                                                      "without it, the purge screen's code."),
                                       QStringLiteral("DIGITS"));
    const QCommandLineOption key(QStringLiteral("key"),
                                 QStringLiteral("The site's service key ([service] key)."),
                                 QStringLiteral("KEY"));
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Read the key from DIR/tarti.ini instead."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption at(QStringLiteral("at"),
                                QStringLiteral("The site's local time, \"yyyy-MM-dd HH:mm\" "
                                               "(default: now)."),
                                QStringLiteral("TIME"));
    parser.addOptions({challenge, key, root, at});
    parser.process(app);

    const QString digits = parser.value(challenge);
    if (parser.isSet(challenge) &&
        (digits.size() != 6 || ServiceCode::check(digits) != ServiceCode::Typed::Digits)) {
        std::fprintf(stderr, "--challenge: six digits are needed\n");
        return 2;
    }
    QString secret = parser.value(key);
    if (secret.isEmpty() && parser.isSet(root)) {
        DataRoot::setPath(parser.value(root));
        secret = SiteSettings::value(QStringLiteral("service/key"), QString());
    }
    if (secret.isEmpty()) {
        std::fprintf(stderr, "no service key: give --key, or --root of a site that has one\n");
        return 2;
    }
    QDateTime when = QDateTime::currentDateTime();
    if (parser.isSet(at)) {
        when = QDateTime::fromString(parser.value(at), QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!when.isValid()) {
            std::fprintf(stderr, "--at: expected \"yyyy-MM-dd HH:mm\"\n");
            return 2;
        }
    }
    const QString code = ServiceCode::derived(secret.toUtf8(), digits, when);
    std::printf("%s\n", qPrintable(code));
    return 0;
}
