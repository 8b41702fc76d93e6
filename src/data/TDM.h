#pragma once

#include "platform/Connection.h"
#include "platform/Dataset.h"

#include <QHash>
#include <QObject>
#include <memory>

// The data module: the three connections (server, working database, archive) and one dataset
// per table and named query. Screens reach the data only through it.
class TDM : public QObject {
    Q_OBJECT
public:
    TDM();
    ~TDM() override;

    static TDM& instance();

    // Opens the server database with `serverpar` and the archive with its `tartim`.
    // Throws PlatformError naming the file and the reason.
    void create();

    Connection& ADOCnnServer() { return server; }
    Connection& ADOCnnTarti() { return tarti; }
    Connection& ADOCnnAktar() { return aktar; }

    Dataset& dataset(const QString& name);
    Dataset& serverpar() { return *serverTable; }
    Dataset& archive() { return *archiveTable; }

    // Connects the working database with a connection text (the password part is added).
    bool connectWorking(const QString& connectionText, QString* error = nullptr,
                        Connection::Creation creation = Connection::Creation::ExistingOnly);
    // Opens every dataset in the start-up order; the first failure throws and leaves the
    // later ones closed.
    void openAll();

    // The connection text without the password part, as kept in `serverpar`."connstr".
    QString storedConnectionText();
    void storeConnectionText(const QString& text);

    static QString withPassword(const QString& connectionText);

private:
    Connection server{QStringLiteral("server")};
    Connection tarti{QStringLiteral("tarti")};
    Connection aktar{QStringLiteral("aktar")};
    std::unique_ptr<Dataset> serverTable;
    std::unique_ptr<Dataset> archiveTable;
    QHash<QString, Dataset*> working;
};
