#include "MasterRecords.h"

#include "UniqueKey.h"
#include "data/Names.h"
#include "platform/FieldCodec.h"

namespace MasterRecords {
namespace {
const QString kMissing = QStringLiteral("Eksik Bilgi Girdiniz!!!");
const QString kReserved = QStringLiteral("999999995 den küçük rakam giriniz!!!");
const QString kNotANumber = QStringLiteral("Sadece rakam giriniz!!!");
const QString kNotPositive = QStringLiteral("0 dan büyük rakam giriniz!!!");

// The first other row with `code`, as "code - name"; the row being changed is not other.
std::optional<QString> holderOf(const Kind& kind, const Dataset& list, qint64 code) {
    const auto name = UniqueKey::otherHolder(list, kind.codeField(), code, kind.nameField());
    if (!name) return std::nullopt;
    return QStringLiteral("Bu kod başka %1 kayıtlı: %2 - %3\rBaşka bir kod giriniz!!!")
        .arg(kind.holder)
        .arg(code)
        .arg(name->toString());
}

qint64 codeOf(const Kind& kind, const Typed& typed) {
    return typed.value(kind.codeField()).trimmed().toLongLong();
}

} // namespace

const Kind& companies() {
    static const Kind kind{
        Ds::SrgFirmalar,
        Ds::SrgFirmalarAdSirala,
        {{Fld::FirmaKodu, QStringLiteral("Firma Kodu")},
         {Fld::ListFirmaAdi, QStringLiteral("Firma Adı")},
         {QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi Dairesi")},
         {QStringLiteral("Vergi No"), QStringLiteral("Vergi No")},
         {QStringLiteral("Adres"), QStringLiteral("Adres")}},
        {QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"), QStringLiteral("Adres")},
        QStringLiteral("bir firmada")};
    return kind;
}

const Kind& products() {
    static const Kind kind{Ds::SrgMamul,
                           Ds::SrgMamulAdSirala,
                           {{Fld::MamulKodu, QStringLiteral("Mamül Kodu")},
                            {Fld::ListMamulAdi, QStringLiteral("Mamül Adı")}},
                           {},
                           QStringLiteral("bir mamülde")};
    return kind;
}

namespace {
// The checks of the typed texts alone, before the database is asked about the code.
std::optional<QString> typedRefusal(const Kind& kind, const Dataset& list, const Typed& typed) {
    const QString code = typed.value(kind.codeField()).trimmed();
    if (code.isEmpty()) return kMissing;
    if (!FieldCodec::onlyDigits(code)) return kNotANumber;
    bool fits = false;
    const qint64 number = code.toLongLong(&fits);
    // Digits beyond what a number holds are far above the special codes too.
    if (fits && number <= 0) return kNotPositive;
    if (!fits || number >= kFirstReservedCode) return kReserved;
    if (typed.value(kind.nameField()).trimmed().isEmpty()) return kMissing;
    for (const Field& field : kind.fields) {
        const FieldDef* def = list.definition().field(field.name);
        if (def && def->width > 0 && typed.value(field.name).size() > def->width)
            return QStringLiteral("%1 en çok %2 karakter olabilir!!!")
                .arg(field.caption)
                .arg(def->width);
    }
    return std::nullopt;
}
} // namespace

std::optional<QString> refusal(const Kind& kind, const Dataset& list, const Typed& typed) {
    if (auto refused = typedRefusal(kind, list, typed)) return refused;
    return holderOf(kind, list, codeOf(kind, typed));
}

std::optional<QString> save(const Kind& kind, Dataset& list, const Typed& typed) {
    if (auto refused = typedRefusal(kind, list, typed)) return refused;
    // The row holds what was typed from here on, whether it is stored or refused.
    for (const Field& field : kind.fields) {
        const QString text = typed.value(field.name);
        // A null string would be bound as no value.
        const bool emptyText = text.isEmpty() && kind.emptyText.contains(field.name);
        list.setValue(field.name, emptyText ? QStringLiteral("") : text);
    }
    return UniqueKey::postChecked(list, [&] { return holderOf(kind, list, codeOf(kind, typed)); });
}

} // namespace MasterRecords
