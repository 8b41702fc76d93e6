#include "ReportEngine.h"

#include "platform/Errors.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace report {
namespace {

QLocale turkish() {
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

QLocale turkishPlain() {
    QLocale locale = turkish();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

const QRegularExpression& bracketPattern() {
    static const QRegularExpression re(QStringLiteral(R"re(\[([^\[\]]*)\])re"));
    return re;
}

// dataset."Column" (also <dataset."Column">)
const QRegularExpression& fieldPattern() {
    static const QRegularExpression re(
        QStringLiteral(R"re(^\s*<?\s*([^\s."<>]+)\s*\.\s*"([^"]*)"\s*>?\s*$)re"));
    return re;
}

const QRegularExpression& aggregatePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"re(^\s*(SUM|COUNT|MIN|MAX|AVG)\s*\((.*)\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& formatPattern() {
    static const QRegularExpression re(QStringLiteral(R"re(^%(-?)(\d*)(\.\d*)?([nfdNFD])$)re"));
    return re;
}

struct Aggregate {
    QString key;
    QString function; // SUM, COUNT, MIN, MAX, AVG
    QString dataset;  // empty for COUNT()
    QString column;
};

struct Accumulator {
    double sum = 0;
    qint64 count = 0;
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
};
using Scope = QHash<QString, Accumulator>;

bool parseAggregate(const QString& inner, Aggregate* out) {
    const auto m = aggregatePattern().match(inner);
    if (!m.hasMatch()) return false;
    Aggregate agg;
    agg.function = m.captured(1).toUpper();
    const QString arg = m.captured(2).trimmed();
    if (!arg.isEmpty()) {
        const auto f = fieldPattern().match(arg);
        if (f.hasMatch()) {
            agg.dataset = f.captured(1);
            agg.column = f.captured(2);
        } else if (agg.function != QLatin1String("COUNT")) {
            return false;
        }
        // COUNT(band name) counts the data rows like COUNT().
    }
    if (agg.function != QLatin1String("COUNT") && agg.column.isEmpty()) return false;
    agg.key = agg.function + u'|' + agg.dataset + u'|' + agg.column;
    out->key = agg.key;
    *out = agg;
    return true;
}

QString dateText(const QDateTime& dt) {
    if (!dt.isValid()) return {};
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The value as a date and time when it is a date (a date column may come back as text);
// invalid otherwise.
QDateTime dateValue(const QVariant& value, ValueKind kind) {
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    if (kind == ValueKind::DateTime && value.canConvert<QDateTime>()) return value.toDateTime();
    return {};
}

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

class Layout {
public:
    Layout(const ReportTemplate& t, const ReportData& d, const QDateTime& at, int total)
        : tmpl(t), data(d), now(at), totalPages(total) {}

    PreparedReport run();

private:
    void collectAggregates();
    void startPage();
    void finishPage();
    void place(const Band& band, const Scope& scope, bool breakable = true);
    void emitBand(const Band& band, double top, const Scope& scope);
    QString evaluate(const QString& text, const QString& format, const Scope& scope) const;
    QString evaluateInner(const QString& inner, const QString& format, const Scope& scope,
                          bool* known) const;
    void accumulate();
    double limit() const;

    const ReportTemplate& tmpl;
    const ReportData& data;
    QDateTime now;
    int totalPages;

    PreparedReport out;
    const Band* title = nullptr;
    const Band* pageHeader = nullptr;
    const Band* columnHeader = nullptr;
    const Band* master = nullptr;
    const Band* columnFooter = nullptr;
    const Band* summary = nullptr;
    const Band* pageFooter = nullptr;
    QList<const Band*> groupHeaders;
    QList<const Band*> groupFooters; // by level: [0] closes the outermost group

    QList<Aggregate> aggregates;
    Scope reportScope;
    Scope pageScope;
    QList<Scope> groupScopes;

    double y = 0;
    bool contentOnPage = false;
};

double Layout::limit() const {
    const PageSetup& p = tmpl.page;
    double bottom = p.height - p.marginBottom;
    if (pageFooter) bottom -= pageFooter->height * p.unitHeight();
    return bottom;
}

void Layout::collectAggregates() {
    QHash<QString, bool> seen;
    auto scan = [&](const QString& text) {
        auto it = bracketPattern().globalMatch(text);
        while (it.hasNext()) {
            Aggregate agg;
            if (parseAggregate(it.next().captured(1), &agg) && !seen.contains(agg.key)) {
                seen.insert(agg.key, true);
                aggregates.append(agg);
            }
        }
    };
    for (const Band& band : tmpl.bands)
        for (const TextObject& o : band.objects)
            scan(o.text);
}

void Layout::accumulate() {
    QList<Scope*> scopes{&reportScope, &pageScope};
    for (Scope& s : groupScopes)
        scopes.append(&s);
    for (const Aggregate& agg : aggregates) {
        double v = 0;
        bool counts = true;
        if (!agg.column.isEmpty()) {
            const DataSource* src = data.source(agg.dataset);
            const QVariant raw = src ? src->value(agg.column) : QVariant();
            counts = raw.isValid() && !raw.isNull();
            bool ok = false;
            v = raw.toDouble(&ok);
            if (!ok) v = 0;
        }
        for (Scope* s : scopes) {
            Accumulator& a = (*s)[agg.key];
            if (agg.function == QLatin1String("COUNT") && agg.column.isEmpty()) {
                ++a.count;
                continue;
            }
            if (!counts) continue;
            a.sum += v;
            ++a.count;
            a.min = std::min(a.min, v);
            a.max = std::max(a.max, v);
        }
    }
}

QString Layout::evaluateInner(const QString& inner, const QString& format, const Scope& scope,
                              bool* known) const {
    *known = true;
    const QString trimmed = inner.trimmed();
    if (trimmed == QLatin1String("Page#") || trimmed == QLatin1String("Page"))
        return QString::number(out.pages.size());
    if (trimmed == QLatin1String("TotalPages#") || trimmed == QLatin1String("TotalPages"))
        return QString::number(totalPages);
    if (trimmed == QLatin1String("Date")) return now.date().toString(QStringLiteral("dd.MM.yyyy"));
    if (trimmed == QLatin1String("Time")) return now.time().toString(QStringLiteral("hh:mm:ss"));

    const auto f = fieldPattern().match(trimmed);
    if (f.hasMatch()) {
        const DataSource* src = data.source(f.captured(1));
        if (!src) return {};
        return formatValue(src->value(f.captured(2)), src->kind(f.captured(2)), format);
    }
    Aggregate agg;
    if (parseAggregate(trimmed, &agg)) {
        const Accumulator a = scope.value(agg.key);
        ValueKind kind = ValueKind::Number;
        if (const DataSource* src = data.source(agg.dataset)) kind = src->kind(agg.column);
        if (agg.function == QLatin1String("COUNT"))
            return formatValue(QVariant(a.count), ValueKind::Integer, format);
        if (agg.function == QLatin1String("SUM")) return formatValue(QVariant(a.sum), kind, format);
        if (a.count == 0) return formatValue(QVariant(0), kind, format);
        if (agg.function == QLatin1String("MIN")) return formatValue(QVariant(a.min), kind, format);
        if (agg.function == QLatin1String("MAX")) return formatValue(QVariant(a.max), kind, format);
        return formatValue(QVariant(a.sum / double(a.count)), ValueKind::Number, format);
    }
    *known = false;
    return {};
}

QString Layout::evaluate(const QString& text, const QString& format, const Scope& scope) const {
    QString result;
    int last = 0;
    auto it = bracketPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        bool known = false;
        const QString value = evaluateInner(m.captured(1), format, scope, &known);
        result += known ? value : m.captured(0);
        last = m.capturedEnd();
    }
    result += text.mid(last);
    return result;
}

void Layout::emitBand(const Band& band, double top, const Scope& scope) {
    const PageSetup& p = tmpl.page;
    for (const TextObject& o : band.objects) {
        PreparedItem item = styledItem(o, p);
        item.rect = QRectF(p.marginLeft + p.xToMm(o.x), top + o.y * p.unitHeight(),
                           o.width * p.unitWidth(), o.height * p.unitHeight());
        item.text = evaluate(o.text, o.format, scope);
        out.pages.last().items.append(item);
    }
}

void Layout::place(const Band& band, const Scope& scope, bool breakable) {
    const double h = band.height * tmpl.page.unitHeight();
    if (breakable && contentOnPage && y + h > limit() + 1e-6) {
        finishPage();
        startPage();
    }
    emitBand(band, y, scope);
    y += h;
    if (breakable) contentOnPage = true;
}

void Layout::startPage() {
    out.pages.append(PreparedPage());
    pageScope.clear();
    y = tmpl.page.marginTop;
    contentOnPage = false;
    if (pageHeader) place(*pageHeader, reportScope, false);
    if (out.pages.size() == 1 && title) place(*title, reportScope, false);
    if (columnHeader) place(*columnHeader, reportScope, false);
}

void Layout::finishPage() {
    if (!pageFooter) return;
    const PageSetup& p = tmpl.page;
    emitBand(*pageFooter, p.height - p.marginBottom - pageFooter->height * p.unitHeight(),
             pageScope);
}

PreparedReport Layout::run() {
    out.title = tmpl.title;
    out.page = tmpl.page;
    if (tmpl.bands.isEmpty()) {
        out.pages.append(PreparedPage());
        return out;
    }
    QList<const Band*> footersInOrder;
    for (const Band& band : tmpl.bands) {
        switch (band.kind) {
        case BandKind::ReportTitle:
            title = title ? title : &band;
            break;
        case BandKind::PageHeader:
            pageHeader = pageHeader ? pageHeader : &band;
            break;
        case BandKind::ColumnHeader:
            columnHeader = columnHeader ? columnHeader : &band;
            break;
        case BandKind::MasterData:
            master = master ? master : &band;
            break;
        case BandKind::ColumnFooter:
            columnFooter = columnFooter ? columnFooter : &band;
            break;
        case BandKind::ReportSummary:
            summary = summary ? summary : &band;
            break;
        case BandKind::PageFooter:
            pageFooter = pageFooter ? pageFooter : &band;
            break;
        case BandKind::GroupHeader:
            groupHeaders.append(&band);
            break;
        case BandKind::GroupFooter:
            footersInOrder.append(&band);
            break;
        }
    }
    // Footers close groups from the innermost out: the last footer belongs to the first header.
    for (int level = 0; level < groupHeaders.size(); ++level) {
        const int index = int(footersInOrder.size()) - 1 - level;
        groupFooters.append(index >= 0 ? footersInOrder[index] : nullptr);
    }
    groupScopes.resize(groupHeaders.size());
    collectAggregates();

    startPage();
    if (master) {
        DataSource* src = nullptr;
        if (!master->dataset.isEmpty()) {
            src = data.source(master->dataset);
            if (!src)
                throw PlatformError(
                    QStringLiteral("Rapor veri kümesi bulunamadı: %1").arg(master->dataset));
        }
        if (!src) {
            accumulate();
            place(*master, reportScope);
        } else {
            const int levels = int(groupHeaders.size());
            QStringList previous;
            bool firstRow = true;
            auto closeGroup = [&](int level) {
                if (const Band* footer = groupFooters[level]) place(*footer, groupScopes[level]);
            };
            for (src->first(); !src->eof(); src->next()) {
                QStringList keys;
                for (const Band* header : groupHeaders)
                    keys << evaluate(header->condition, QString(), reportScope);
                int changed = 0;
                if (!firstRow) {
                    changed = levels;
                    for (int level = 0; level < levels; ++level) {
                        if (keys[level] != previous[level]) {
                            changed = level;
                            break;
                        }
                    }
                    for (int level = levels - 1; level >= changed; --level)
                        closeGroup(level);
                }
                for (int level = changed; level < levels; ++level) {
                    groupScopes[level].clear();
                    if (!firstRow && groupHeaders[level]->newPage && contentOnPage) {
                        finishPage();
                        startPage();
                    }
                    place(*groupHeaders[level], groupScopes[level]);
                }
                // Break before counting the row, so page totals hold the rows of their page.
                const double h = master->height * tmpl.page.unitHeight();
                if (contentOnPage && y + h > limit() + 1e-6) {
                    finishPage();
                    startPage();
                }
                accumulate();
                place(*master, reportScope);
                previous = keys;
                firstRow = false;
            }
            if (!firstRow)
                for (int level = levels - 1; level >= 0; --level)
                    closeGroup(level);
        }
    }
    if (columnFooter) place(*columnFooter, reportScope);
    if (summary) place(*summary, reportScope);
    finishPage();
    return out;
}

} // namespace

QStringList PreparedPage::texts() const {
    QStringList list;
    for (const PreparedItem& item : items)
        list << item.text;
    return list;
}

QString formatValue(const QVariant& value, ValueKind kind, const QString& format) {
    if (!value.isValid() || value.isNull()) return {};
    if (!format.isEmpty()) {
        const auto m = formatPattern().match(format);
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (m.hasMatch() && ok && value.typeId() != QMetaType::QDateTime &&
            value.typeId() != QMetaType::QDate) {
            const QChar type = m.captured(4).at(0).toLower();
            // "%n" has two decimals, "%2.n" none, "%2.2n" two.
            const QString precision = m.captured(3);
            const int decimals = type == u'd'          ? 0
                                 : precision.isEmpty() ? 2
                                                       : precision.mid(1).toInt();
            QString text = type == u'n' ? turkish().toString(number, 'f', decimals)
                                        : turkishPlain().toString(number, 'f', decimals);
            if (type == u'd') text = QString::number(qRound64(number));
            const int width = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            if (text.size() < width)
                text = m.captured(1).isEmpty() ? text.rightJustified(width)
                                               : text.leftJustified(width);
            return text;
        }
        // Any other format is a date pattern: it lets a date fit a narrow column of a
        // pre-printed form ("dd.MM.yy" takes 8 characters where the default takes 10).
        if (!m.hasMatch()) {
            const QDateTime date = dateValue(value, kind);
            if (date.isValid()) return date.toString(format);
        }
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return dateText(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        break;
    }
    if (!isNumeric(value) &&
        (kind == ValueKind::Integer || kind == ValueKind::Number || kind == ValueKind::Money)) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        if (ok) return formatValue(QVariant(number), kind, QString());
    }
    if (isNumeric(value)) {
        const double number = value.toDouble();
        switch (kind) {
        case ValueKind::Integer:
            return QString::number(qRound64(number));
        case ValueKind::Money:
            return turkishPlain().toString(number, 'f', 2);
        default:
            if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float)
                return value.toString();
            if (std::floor(number) == number && std::abs(number) < 1e15)
                return QString::number(qint64(number));
            return turkishPlain().toString(number, 'f', QLocale::FloatingPointShortest);
        }
    }
    if (kind == ValueKind::DateTime && value.canConvert<QDateTime>()) {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid()) return dateText(dt);
    }
    return value.toString();
}

PreparedReport prepare(const ReportTemplate& tmpl, const ReportData& data, const QDateTime& now) {
    bool needsTotal = false;
    for (const Band& band : tmpl.bands)
        for (const TextObject& o : band.objects)
            if (o.text.contains(QLatin1String("TotalPages"))) needsTotal = true;
    int total = 0;
    if (needsTotal) total = int(Layout(tmpl, data, now, 0).run().pages.size());
    return Layout(tmpl, data, now, total).run();
}

PreparedItem styledItem(const TextObject& o, const PageSetup& page) {
    PreparedItem item;
    item.fontFamily = o.fontFamily.isEmpty() ? page.fontFamily : o.fontFamily;
    item.fontSize = o.fontSize > 0 ? o.fontSize : page.fontSize;
    item.bold = o.bold;
    item.italic = o.italic;
    item.underline = o.underline;
    item.align = o.align;
    item.frame = o.frame;
    if (page.units == Units::Characters && o.fontSize <= 0)
        item.gridColumnWidth = page.columnWidth();
    return item;
}

} // namespace report
