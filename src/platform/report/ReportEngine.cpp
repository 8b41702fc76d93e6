/*
 * Lays a report template out over named data sources as a list of prepared pages. Layout does the
 * work in one run(). sortBands picks the bands by kind and pairs group footers with headers.
 * collectAggregates finds every distinct SUM/COUNT/MIN/MAX/AVG. compileBands splits each text into
 * pieces once. Then startPage, placeMasterRows and place append items page by page while
 * accumulate feeds report, page and group totals. Total page counts are written as a placeholder
 * character and replaced by fillTotalPages at the end. prepare() is the entry point, and
 * styledItem gives an object's font and frame with the page defaults filled in.
 */
#include "ReportEngine.h"

#include "ReportFormat.h"

#include "platform/Errors.h"
#include "platform/FieldCodec.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace report {
namespace {

// Matches one bracketed expression containing no brackets, with capture 1 as its contents. "Page
// [Page#] of [TotalPages#]" gives two matches.
const QRegularExpression& bracketPattern() {
    static const QRegularExpression re(QStringLiteral(R"re(\[([^\[\]]*)\])re"));
    return re;
}

// dataset."Column" (also <dataset."Column">)
const QRegularExpression& fieldPattern() {
    // Capture 1 is the data set name, with no spaces, dots, quotes or angle brackets; capture 2 is
    // the column between quotes. Sales."Amount" gives Sales and Amount.
    static const QRegularExpression re(
        QStringLiteral(R"re(^\s*<?\s*([^\s."<>]+)\s*\.\s*"([^"]*)"\s*>?\s*$)re"));
    return re;
}

// The capture of the argument is greedy, so it runs to the last closing parenthesis.
const QRegularExpression& aggregatePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"re(^\s*(SUM|COUNT|MIN|MAX|AVG)\s*\((.*)\)\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

enum class Function { Sum, Count, Min, Max, Avg };

// key identifies the same aggregate written in several texts, e.g. "SUM|Sales|Amount", so each is
// accumulated once.
struct Aggregate {
    QString key;
    Function function = Function::Count;
    QString dataset; // empty for COUNT()
    QString column;
    bool countsRows() const { return function == Function::Count && column.isEmpty(); }
};

// min and max start at the opposite extremes, so the first value replaces both. Money is also
// summed as integer units, so a money total does not pick up floating-point drift.
struct Accumulator {
    double sum = 0;
    qint64 moneyUnits = 0; // the exact sum of a money column
    qint64 count = 0;
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
};
// One accumulator per aggregate of the template, by its index.
using Scope = QList<Accumulator>;

// Only the function name is matched case-insensitively; the name is upper-cased for the key. sum(
// Sales."Amount" ) gives key "SUM|Sales|Amount". COUNT() and COUNT(MasterData1) both give
// "COUNT||" and count rows. SUM() or SUM(x) is rejected and prints as written.
bool parseAggregate(const QString& inner, Aggregate* out) {
    const auto m = aggregatePattern().match(inner);
    if (!m.hasMatch()) return false;
    static const QHash<QString, Function> functions{{QStringLiteral("SUM"), Function::Sum},
                                                    {QStringLiteral("COUNT"), Function::Count},
                                                    {QStringLiteral("MIN"), Function::Min},
                                                    {QStringLiteral("MAX"), Function::Max},
                                                    {QStringLiteral("AVG"), Function::Avg}};
    Aggregate agg;
    const QString name = m.captured(1).toUpper();
    // The pattern admits only these five names, so the lookup always finds one.
    agg.function = functions.value(name);
    const QString arg = m.captured(2).trimmed();
    if (!arg.isEmpty()) {
        const auto f = fieldPattern().match(arg);
        if (f.hasMatch()) {
            agg.dataset = f.captured(1);
            agg.column = f.captured(2);
        } else if (agg.function != Function::Count) {
            return false;
        }
        // COUNT(band name) counts the data rows like COUNT().
    }
    if (agg.function != Function::Count && agg.column.isEmpty()) return false;
    agg.key = name + u'|' + agg.dataset + u'|' + agg.column;
    *out = agg;
    return true;
}

// Stands for the page count until the last page is laid out (a Unicode noncharacter, never
// part of a real text).
constexpr char16_t kTotalPagesMark = 0xFDD0;

// A text's expressions resolved once against the template and the data: a long report
// evaluates the same few texts for every row, and matching patterns each time cost more
// than everything else the layout does.
struct Piece {
    enum Kind { Literal, Page, TotalPages, Field, Aggregated };
    explicit Piece(Kind k, QString literal = QString()) : kind(k), text(std::move(literal)) {}

    Kind kind;
    QString text;                       // Literal
    const DataSource* source = nullptr; // Field; none: the data set is not there
    int column = -1;                    // Field: the column's place in the source
    ValueKind valueKind = ValueKind::Text;
    int aggregate = -1; // Aggregated: index into the template's aggregates
};

struct CompiledText {
    QList<Piece> pieces;
    Format format;
    bool showsTotalPages = false;
};

struct CompiledObject {
    PreparedItem style; // font, alignment, frame; the size in mm
    double x = 0;       // mm from the paper's left edge
    double y = 0;       // mm from the band's top
    CompiledText text;
};

// One layout pass. It holds references to the template and data, which must outlive it. It builds
// `out` and is not meant to run twice.
class Layout {
public:
    Layout(const ReportTemplate& t, const ReportData& d, const QDateTime& at)
        : tmpl(t), data(d), now(at) {}

    PreparedReport run();

private:
    // The steps of run(): the bands read once, then the master band's rows with the group
    // headers and footers around them.
    void prepareBands();
    // Group bookkeeping is shared by the helpers declared just below.
    void placeMasterRows();
    // The groups whose key changed from `previous` to `keys` close (innermost first); returns
    // the outermost level that changed (the number of levels when none did).
    int closeChangedGroups(const QStringList& previous, const QStringList& keys);
    void closeGroupsFrom(int level);
    // Opens the groups from `level` to the innermost, resetting their totals before each header.
    void openGroupsFrom(int level, bool firstRow);
    void sortBands();
    void collectAggregates();
    CompiledText compile(const QString& text, const QString& format) const;
    void compileBands();
    void startPage();
    void finishPage();
    // A non-breakable band never causes a page break and does not count as page content.
    void place(const Band& band, const Scope& scope, bool breakable = true);
    void emitBand(const Band& band, double top, const Scope& scope);
    QString evaluate(const CompiledText& text, const Scope& scope) const;
    QString aggregateText(int index, const Scope& scope, const Format& format) const;
    void accumulate();
    // One fresh accumulator per collected aggregate.
    void reset(Scope& scope) const { scope.fill(Accumulator(), aggregates.size()); }
    double limit() const;
    void fillTotalPages();

    const ReportTemplate& tmpl;
    const ReportData& data;
    QDateTime now;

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

    // The four lists run in parallel: index i in each describes aggregate i.
    QList<Aggregate> aggregates;
    QList<const DataSource*> aggregateSources; // by aggregate; none for COUNT() or a missing set
    QList<int> aggregateColumns;               // by aggregate: the column's place in its source
    QList<bool> aggregateMoney;                // by aggregate: summed exactly, in money units
    QHash<const Band*, QList<CompiledObject>> bandObjects;
    QList<CompiledText> groupKeys; // by level
    Scope reportScope;
    Scope pageScope;
    QList<Scope> groupScopes;
    // Positions of items whose text holds the total-pages mark, patched after the last page
    // exists.
    QList<std::pair<int, int>> totalPagesItems; // (page, item) still showing the mark

    // y is the next free position in millimetres from the paper's top. contentOnPage is set once a
    // breakable band lands on the current page.
    double y = 0;
    bool contentOnPage = false;
};

// The lowest y a band may reach, leaving room for the page footer. For 297 mm paper, a 10 mm
// bottom margin and a 5-unit footer at 4 mm per unit, the limit is 297 - 10 - 20 = 267 mm.
double Layout::limit() const {
    const PageSetup& p = tmpl.page;
    double bottom = p.height - p.marginBottom;
    if (pageFooter) bottom -= pageFooter->height * p.unitHeight();
    return bottom;
}

// Scans every object text in every band. Duplicates are dropped by key, so an aggregate's index is
// its order of first appearance. Row-counting COUNTs get no source. A missing data set also gives
// no source and a column place of -1.
void Layout::collectAggregates() {
    QHash<QString, bool> seen;
    auto scan = [&](const QString& text) {
        auto it = bracketPattern().globalMatch(text);
        while (it.hasNext()) {
            Aggregate agg;
            if (parseAggregate(it.next().captured(1), &agg) && !seen.contains(agg.key)) {
                seen.insert(agg.key, true);
                const DataSource* source =
                    agg.column.isEmpty() ? nullptr : data.source(agg.dataset);
                aggregates.append(agg);
                aggregateSources.append(source);
                aggregateColumns.append(source ? source->columnIndex(agg.column) : -1);
                aggregateMoney.append(source && source->kind(agg.column) == ValueKind::Money);
            }
        }
    };
    for (const Band& band : tmpl.bands)
        for (const TextObject& o : band.objects)
            scan(o.text);
}

// Splits a text into pieces. Adjacent literals are merged, and Date and Time are resolved here,
// once, from `now`. "Total: [SUM(Sales."Amount")] kg" gives a literal "Total: ", an aggregate
// piece, and a literal " kg". A bracket the engine does not know, e.g. "[x]", stays literal with
// its brackets.
CompiledText Layout::compile(const QString& text, const QString& format) const {
    CompiledText compiled;
    compiled.format = Format(format);
    auto literal = [&](const QString& part) {
        if (part.isEmpty()) return;
        if (!compiled.pieces.isEmpty() && compiled.pieces.last().kind == Piece::Literal)
            compiled.pieces.last().text += part;
        else
            compiled.pieces.append(Piece(Piece::Literal, part));
    };
    int last = 0;
    auto it = bracketPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        literal(text.mid(last, m.capturedStart() - last));
        last = m.capturedEnd();
        const QString inner = m.captured(1).trimmed();
        if (inner == QLatin1String("Page#") || inner == QLatin1String("Page")) {
            compiled.pieces.append(Piece(Piece::Page));
        } else if (inner == QLatin1String("TotalPages#") || inner == QLatin1String("TotalPages")) {
            compiled.pieces.append(Piece(Piece::TotalPages));
            compiled.showsTotalPages = true;
        } else if (inner == QLatin1String("Date")) {
            literal(now.date().toString(QStringLiteral("dd.MM.yyyy")));
        } else if (inner == QLatin1String("Time")) {
            literal(now.time().toString(QStringLiteral("hh:mm:ss")));
        } else if (const auto f = fieldPattern().match(inner); f.hasMatch()) {
            Piece field(Piece::Field);
            field.source = data.source(f.captured(1));
            if (field.source) {
                field.column = field.source->columnIndex(f.captured(2));
                field.valueKind = field.source->kind(f.captured(2));
            }
            compiled.pieces.append(field);
        } else if (Aggregate agg; parseAggregate(inner, &agg)) {
            Piece total(Piece::Aggregated);
            for (int i = 0; i < aggregates.size(); ++i)
                if (aggregates[i].key == agg.key) total.aggregate = i;
            compiled.pieces.append(total);
        } else {
            literal(m.captured(0)); // anything else is printed as written
        }
    }
    literal(text.mid(last));
    return compiled;
}

// Converts template units to millimetres once. x includes the left margin; y stays relative to the
// band so the band can be placed anywhere. Group conditions are compiled with no format and later
// serve as group keys.
void Layout::compileBands() {
    const PageSetup& p = tmpl.page;
    for (const Band& band : tmpl.bands) {
        QList<CompiledObject>& objects = bandObjects[&band];
        for (const TextObject& o : band.objects) {
            CompiledObject c;
            c.style = styledItem(o, p);
            c.style.rect = QRectF(0, 0, o.width * p.unitWidth(), o.height * p.unitHeight());
            c.x = p.marginLeft + p.xToMm(o.x);
            c.y = o.y * p.unitHeight();
            c.text = compile(o.text, o.format);
            objects.append(c);
        }
    }
    for (const Band* header : groupHeaders)
        groupKeys.append(compile(header->condition, QString()));
}

// Adds the current row to every scope at once: report, page and each open group. Row-counting
// COUNTs only increment count. Otherwise an invalid or null value is skipped entirely, while a
// non-numeric one is counted as 0. Values 10.5, null and "x" give sum 10.5, count 2, min 0 and max
// 10.5.
void Layout::accumulate() {
    for (int i = 0; i < aggregates.size(); ++i) {
        const Aggregate& agg = aggregates[i];
        if (agg.countsRows()) {
            ++reportScope[i].count;
            ++pageScope[i].count;
            for (Scope& s : groupScopes)
                ++s[i].count;
            continue;
        }
        const DataSource* src = aggregateSources[i];
        const QVariant raw = src ? src->valueAt(aggregateColumns[i]) : QVariant();
        if (!raw.isValid() || raw.isNull()) continue;
        bool ok = false;
        double v = raw.toDouble(&ok);
        if (!ok) v = 0;
        // Only money columns are converted to exact units; a value the codec cannot convert adds 0
        // units.
        const qint64 units = aggregateMoney[i] ? FieldCodec::moneyUnits(raw).value_or(0) : 0;
        auto add = [v, units](Accumulator& a) {
            a.sum += v;
            a.moneyUnits += units;
            ++a.count;
            a.min = std::min(a.min, v);
            a.max = std::max(a.max, v);
        };
        add(reportScope[i]);
        add(pageScope[i]);
        for (Scope& s : groupScopes)
            add(s[i]);
    }
}

// COUNT is always formatted as an integer. SUM of a money column prints the exact unit total. MIN,
// MAX and AVG over no values print 0 rather than the starting extremes. AVG is always formatted as
// a plain number, e.g. sum 10 over 3 values gives 3.33 under a two-decimal format.
QString Layout::aggregateText(int index, const Scope& scope, const Format& format) const {
    const Aggregate& agg = aggregates[index];
    const Accumulator a = scope.value(index);
    const DataSource* src = data.source(agg.dataset);
    // Without the data set, the value is treated as a number.
    const ValueKind kind = src ? src->kind(agg.column) : ValueKind::Number;
    if (agg.function == Function::Count)
        return formatted(QVariant(a.count), ValueKind::Integer, format);
    if (agg.function == Function::Sum)
        return formatted(kind == ValueKind::Money ? QVariant(FieldCodec::moneyText(a.moneyUnits))
                                                  : QVariant(a.sum),
                         kind, format);
    if (a.count == 0) return formatted(QVariant(0), kind, format);
    if (agg.function == Function::Min) return formatted(QVariant(a.min), kind, format);
    if (agg.function == Function::Max) return formatted(QVariant(a.max), kind, format);
    return formatted(QVariant(a.sum / double(a.count)), ValueKind::Number, format);
}

// A plain literal text is returned without building a new string.
QString Layout::evaluate(const CompiledText& text, const Scope& scope) const {
    if (text.pieces.size() == 1 && text.pieces.first().kind == Piece::Literal)
        return text.pieces.first().text;
    QString result;
    for (const Piece& piece : text.pieces) {
        switch (piece.kind) {
        case Piece::Literal:
            result += piece.text;
            break;
        // The page being laid out is the last one appended, so the page count so far is its
        // 1-based number.
        case Piece::Page:
            result += QString::number(out.pages.size());
            break;
        case Piece::TotalPages:
            result += QChar(kTotalPagesMark);
            break;
        case Piece::Field:
            if (piece.source)
                result +=
                    formatted(piece.source->valueAt(piece.column), piece.valueKind, text.format);
            break;
        case Piece::Aggregated:
            result += aggregateText(piece.aggregate, scope, text.format);
            break;
        }
    }
    return result;
}

// Items are positioned absolutely in millimetres. The recorded (page, item) pair is taken before
// the append, so it is the index the item will have.
void Layout::emitBand(const Band& band, double top, const Scope& scope) {
    QList<PreparedItem>& items = out.pages.last().items;
    for (const CompiledObject& o : bandObjects.value(&band)) {
        PreparedItem item = o.style;
        item.rect.moveTo(o.x, top + o.y);
        item.text = evaluate(o.text, scope);
        if (o.text.showsTotalPages)
            totalPagesItems.append({int(out.pages.size()) - 1, int(items.size())});
        items.append(item);
    }
}

// Breaks only when the page already holds content, so a band taller than the page is still placed
// on a fresh page rather than breaking forever. The 1e-6 margin stops rounding from pushing a band
// that fits exactly onto the next page.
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

// Page totals restart here. The page header, the title (first page only) and the column header are
// placed without breaking and without marking the page as having content.
void Layout::startPage() {
    out.pages.append(PreparedPage());
    reset(pageScope);
    y = tmpl.page.marginTop;
    contentOnPage = false;
    if (pageHeader) place(*pageHeader, reportScope, false);
    if (out.pages.size() == 1 && title) place(*title, reportScope, false);
    if (columnHeader) place(*columnHeader, reportScope, false);
}

// The footer sits at a fixed spot above the bottom margin, uses the page totals, and does not move
// y.
void Layout::finishPage() {
    if (!pageFooter) return;
    const PageSetup& p = tmpl.page;
    emitBand(*pageFooter, p.height - p.marginBottom - pageFooter->height * p.unitHeight(),
             pageScope);
}

// The page count is known once the last page is laid out; page breaks never depend on it.
void Layout::fillTotalPages() {
    // Replaces every mark in the recorded items with the final page count, e.g. 3.
    const QString total = QString::number(out.pages.size());
    for (const auto& [page, item] : totalPagesItems) {
        QString& text = out.pages[page].items[item].text;
        text.replace(QChar(kTotalPagesMark), total);
    }
}

// For single bands, the first band of each kind in template order wins; later duplicates are
// ignored. Group headers keep template order, so level 0 is the outermost.
void Layout::sortBands() {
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
        // With headers H0 and H1 and footers in the order Fa and Fb, level 0 gets Fb and level 1
        // gets Fa. With a single footer, level 0 gets it and level 1 has none.
        const int index = int(footersInOrder.size()) - 1 - level;
        groupFooters.append(index >= 0 ? footersInOrder[index] : nullptr);
    }
}

// A template with no bands gives one empty page. Otherwise the order is: prepare the bands, open
// the first page, place the rows, then the column footer and summary (which may break), then the
// last page footer, then the page totals.
PreparedReport Layout::run() {
    out.title = tmpl.title;
    out.page = tmpl.page;
    if (tmpl.bands.isEmpty()) {
        out.pages.append(PreparedPage());
        return out;
    }
    prepareBands();
    startPage();
    if (master) placeMasterRows();
    if (columnFooter) place(*columnFooter, reportScope);
    if (summary) place(*summary, reportScope);
    finishPage();
    fillTotalPages();
    return out;
}

void Layout::prepareBands() {
    sortBands();
    collectAggregates();
    compileBands();
    reset(reportScope);
    groupScopes.resize(groupHeaders.size());
    for (Scope& scope : groupScopes)
        reset(scope);
}

// Group keys are evaluated for each row before it is accumulated, and compared with the previous
// row's keys. The first row opens every level; later rows close and reopen from the outermost
// level that changed. If there are no rows, no group header or footer is placed. A missing data
// set throws PlatformError.
void Layout::placeMasterRows() {
    if (master->dataset.isEmpty()) {
        // A master band without a data set is printed once.
        accumulate();
        place(*master, reportScope);
        return;
    }
    DataSource* src = data.source(master->dataset);
    if (!src)
        throw PlatformError(
            QStringLiteral("Rapor veri kümesi bulunamadı: %1").arg(master->dataset));
    const double rowHeight = master->height * tmpl.page.unitHeight();
    QStringList previous;
    bool firstRow = true;
    for (src->first(); !src->eof(); src->next()) {
        QStringList keys;
        for (const CompiledText& key : groupKeys)
            keys << evaluate(key, reportScope);
        // The first row opens all groups. Later rows reopen only from the level that closed, or
        // none when closeChangedGroups returns the level count.
        openGroupsFrom(firstRow ? 0 : closeChangedGroups(previous, keys), firstRow);
        // Break before counting the row, so page totals hold the rows of their page.
        if (contentOnPage && y + rowHeight > limit() + 1e-6) {
            finishPage();
            startPage();
        }
        accumulate();
        place(*master, reportScope);
        previous = keys;
        firstRow = false;
    }
    if (!firstRow) closeGroupsFrom(0);
}

// The previous keys ["A","X"] and new keys ["A","Y"] give 1: only the inner footer closes.
// ["B","X"] gives 0: the inner footer, then the outer footer.
int Layout::closeChangedGroups(const QStringList& previous, const QStringList& keys) {
    const int levels = int(groupHeaders.size());
    int changed = levels;
    for (int level = 0; level < levels; ++level) {
        if (keys[level] != previous[level]) {
            changed = level;
            break;
        }
    }
    closeGroupsFrom(changed);
    return changed;
}

void Layout::closeGroupsFrom(int level) {
    // Innermost first: each group's footer shows the totals of that group.
    for (int inner = int(groupHeaders.size()) - 1; inner >= level; --inner)
        if (const Band* footer = groupFooters[inner]) place(*footer, groupScopes[inner]);
}

// Each level's totals restart before its header is placed. A header marked newPage forces a break,
// except on the first row or when the page is still empty.
void Layout::openGroupsFrom(int level, bool firstRow) {
    for (; level < int(groupHeaders.size()); ++level) {
        reset(groupScopes[level]);
        if (!firstRow && groupHeaders[level]->newPage && contentOnPage) {
            finishPage();
            startPage();
        }
        place(*groupHeaders[level], groupScopes[level]);
    }
}

} // namespace

QStringList PreparedPage::texts() const {
    QStringList list;
    for (const PreparedItem& item : items)
        list << item.text;
    return list;
}

// Builds a single-use layout and runs it.
PreparedReport prepare(const ReportTemplate& tmpl, const ReportData& data, const QDateTime& now) {
    return Layout(tmpl, data, now).run();
}

// An empty font family or a size of zero or less falls back to the page's. The grid column width
// is set only when the page uses Characters units and the object has no size of its own.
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
