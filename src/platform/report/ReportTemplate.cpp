/*
 * Reads and writes the line-based text form of a report template. split breaks each non-blank line
 * that does not start with # into a keyword, positional words, key=value options (quoted values
 * take backslash escapes) and a tail after the first " | ". The tail holds a band's condition or a
 * text object's text. parse needs a "report 1" header before anything else, then takes page, band
 * and text lines, attaching each text to the latest band. Any ParseError becomes a PlatformError
 * that names the origin and line. toText writes the same form back, quoting and escaping so that
 * parse reads it again; load adds a size limit and save an atomic write.
 */
#include "ReportTemplate.h"

#include "platform/Errors.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

namespace report {
namespace {

// One line taken apart by split. Options keep their order and any repeats, and the readers assign
// them in turn, so a key given twice takes its last value.
struct Statement {
    QString keyword;
    QStringList words; // positional words after the keyword
    QList<QPair<QString, QString>> options;
    QString tail; // after " | "
    // Set also when the tail is empty, as for a line ending in " |".
    bool hasTail = false;
};

// Only \n and a doubled backslash are escapes; any other backslash, a trailing one included, stays
// as written, so "a\tb" keeps its backslash and t.
QString unescapeTail(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw[i + 1];
            if (next == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += raw[i];
    }
    return out;
}

QString escapeTail(const QString& text) {
    QString out = text;
    // Backslashes are doubled first; doing newlines first would double the backslash just inserted
    // for \n. A literal backslash-n becomes "\\n" and reads back as backslash-n, not a newline.
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'\n', QStringLiteral("\\n"));
    return out;
}

// Values free of space, quote, bar and tab are written bare. An empty value is written as "" so
// the key still carries a value. The escapes match split, which takes any character after a
// backslash in quotes literally.
QString quoteValue(const QString& value) {
    if (!value.isEmpty() && !value.contains(u' ') && !value.contains(u'"') &&
        !value.contains(u'|') && !value.contains(u'\t'))
        return value;
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// Carries only the reason; parse adds the origin and line number.
class ParseError {
public:
    QString reason;
};

Statement split(const QString& line) {
    Statement st;
    QString head = line;
    // The first " | " outside a quoted value starts the tail.
    int bar = -1;
    bool quoted = false;
    // A quote toggles quoting, and inside quotes a backslash skips the next character, so an
    // escaped quote does not end the value; in text title="a | b" | x the bar found is the second
    // one.
    for (int k = 0; k < line.size(); ++k) {
        if (quoted && line[k] == u'\\') {
            ++k;
            continue;
        }
        if (line[k] == u'"') quoted = !quoted;
        if (!quoted && line.mid(k, 3) == QLatin1String(" | ")) {
            bar = k;
            break;
        }
    }
    if (bar >= 0) {
        head = line.left(bar);
        st.tail = unescapeTail(line.mid(bar + 3));
        st.hasTail = true;
    } else if (line.endsWith(QStringLiteral(" |"))) {
        head = line.left(line.size() - 2);
        st.hasTail = true;
    }
    int i = 0;
    const int n = head.size();
    bool first = true;
    while (i < n) {
        while (i < n && head[i].isSpace())
            ++i;
        if (i >= n) break;
        QString key;
        QString value;
        bool hasValue = false;
        // A key ends at whitespace or '='.
        while (i < n && !head[i].isSpace() && head[i] != u'=')
            key += head[i++];
        if (i < n && head[i] == u'=') {
            hasValue = true;
            ++i;
            // A quoted value takes a backslash's next character literally and must be closed
            // before the end of the head.
            if (i < n && head[i] == u'"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (head[i] == u'\\' && i + 1 < n) {
                        value += head[i + 1];
                        i += 2;
                        continue;
                    }
                    if (head[i] == u'"') {
                        closed = true;
                        ++i;
                        break;
                    }
                    value += head[i++];
                }
                if (!closed) throw ParseError{QStringLiteral("kapanmayan tırnak")};
            } else {
                // An unquoted value runs to the next whitespace and may contain '=' or quotes.
                while (i < n && !head[i].isSpace())
                    value += head[i++];
            }
        }
        // The first token is the keyword and cannot carry '='.
        if (first) {
            if (hasValue) throw ParseError{QStringLiteral("satır bir anahtar sözcükle başlamalı")};
            st.keyword = key;
            first = false;
        } else if (hasValue) {
            st.options.append({key, value});
        } else if (st.words.isEmpty() &&
                   (st.keyword == QLatin1String("band") || st.keyword == QLatin1String("report"))) {
            st.words.append(key);
        } else {
            st.options.append({key, QString()}); // a bare flag
        }
    }
    return st;
}

double toNumber(const QString& key, const QString& value) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    // "nan" and "inf" read as numbers but pass no size check ("greater than zero" included).
    if (!ok || !std::isfinite(v))
        throw ParseError{QStringLiteral("%1 için sayı bekleniyor: \"%2\"").arg(key, value)};
    return v;
}

// "12" points or "13px" pixels of 1/96 inch, kept in points.
double toFontSize(const QString& value) {
    // "13px" gives 13 × 72 / 96 = 9.75 points; a "pt" suffix or no suffix reads as points.
    if (value.endsWith(QLatin1String("px")))
        return toNumber(QStringLiteral("size"), value.chopped(2)) * 72.0 / 96.0;
    if (value.endsWith(QLatin1String("pt")))
        return toNumber(QStringLiteral("size"), value.chopped(2));
    return toNumber(QStringLiteral("size"), value);
}

bool toFlag(const QString& key, const QString& value) {
    // An empty value is a bare flag and means yes.
    if (value.isEmpty() || value == QLatin1String("yes") || value == QLatin1String("1") ||
        value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("no") || value == QLatin1String("0") ||
        value == QLatin1String("false"))
        return false;
    throw ParseError{QStringLiteral("%1 için yes/no bekleniyor: \"%2\"").arg(key, value)};
}

int toFrame(const QString& value) {
    bool ok = true;
    const int frame = parseFrame(value, &ok);
    if (!ok) throw ParseError{QStringLiteral("çerçeve l, t, r, b harflerinden oluşur")};
    return frame;
}

Qt::Alignment toAlign(const QString& value) {
    if (value == QLatin1String("left")) return Qt::AlignLeft;
    if (value == QLatin1String("center")) return Qt::AlignHCenter;
    if (value == QLatin1String("right")) return Qt::AlignRight;
    throw ParseError{QStringLiteral("hizalama left, center ya da right olmalı")};
}

QString alignText(Qt::Alignment align) {
    // Centre is tested before right, so a value with both bits writes "center".
    if (align & Qt::AlignHCenter) return QStringLiteral("center");
    if (align & Qt::AlignRight) return QStringLiteral("right");
    return QStringLiteral("left");
}

QString num(double v) {
    // Ten significant digits with 'g': 210 writes "210" and 0.1 writes "0.1", both of which
    // toNumber reads back.
    return QString::number(v, 'g', 10);
}

void readPage(const Statement& st, PageSetup& page) {
    // Options apply on top of the existing page, so several page lines add up.
    for (const auto& [key, value] : st.options) {
        if (key == QLatin1String("width"))
            page.width = toNumber(key, value);
        else if (key == QLatin1String("height"))
            page.height = toNumber(key, value);
        else if (key == QLatin1String("left"))
            page.marginLeft = toNumber(key, value);
        else if (key == QLatin1String("top"))
            page.marginTop = toNumber(key, value);
        else if (key == QLatin1String("right"))
            page.marginRight = toNumber(key, value);
        else if (key == QLatin1String("bottom"))
            page.marginBottom = toNumber(key, value);
        else if (key == QLatin1String("cpi"))
            page.cpi = toNumber(key, value);
        else if (key == QLatin1String("lpi"))
            page.lpi = toNumber(key, value);
        else if (key == QLatin1String("font"))
            page.fontFamily = value;
        else if (key == QLatin1String("size"))
            page.fontSize = toFontSize(value);
        else if (key == QLatin1String("printer"))
            page.printer = value;
        else if (key == QLatin1String("dialog"))
            page.printDialog = toFlag(key, value);
        else if (key == QLatin1String("units")) {
            if (value == QLatin1String("chars"))
                page.units = Units::Characters;
            else if (value == QLatin1String("mm"))
                page.units = Units::Millimetres;
            else
                throw ParseError{QStringLiteral("units chars ya da mm olmalı")};
        } else {
            throw ParseError{QStringLiteral("bilinmeyen sayfa ayarı: %1").arg(key)};
        }
    }
    // Checked once all options are read, and margins are not checked; a zero cpi or lpi fails here
    // even on a millimetre page.
    if (page.width <= 0 || page.height <= 0 || page.cpi <= 0 || page.lpi <= 0)
        throw ParseError{QStringLiteral("sayfa ölçüleri sıfırdan büyük olmalı")};
}

Band readBand(const Statement& st) {
    Band band;
    // Exactly one positional word, matched to a band kind regardless of case; the error lists
    // every kind name.
    if (st.words.size() != 1 || !bandKindFromName(st.words.first(), &band.kind))
        throw ParseError{QStringLiteral("bant türü bekleniyor (%1)")
                             .arg(QStringList([] {
                                      QStringList names;
                                      for (BandKind k : allBandKinds())
                                          names << bandKindName(k);
                                      return names;
                                  }())
                                      .join(QStringLiteral(", ")))};
    for (const auto& [key, value] : st.options) {
        if (key == QLatin1String("height"))
            band.height = toNumber(key, value);
        else if (key == QLatin1String("dataset"))
            band.dataset = value;
        else if (key == QLatin1String("newpage"))
            band.newPage = toFlag(key, value);
        else
            throw ParseError{QStringLiteral("bilinmeyen bant ayarı: %1").arg(key)};
    }
    // Empty when the line has no tail.
    band.condition = st.tail;
    return band;
}

TextObject readText(const Statement& st) {
    TextObject obj;
    for (const auto& [key, value] : st.options) {
        // col/line and left/top set the same fields and either spelling is accepted on any page;
        // toText writes col/line on character pages and left/top otherwise.
        if (key == QLatin1String("col") || key == QLatin1String("left"))
            obj.x = toNumber(key, value);
        else if (key == QLatin1String("line") || key == QLatin1String("top"))
            obj.y = toNumber(key, value);
        else if (key == QLatin1String("width"))
            obj.width = toNumber(key, value);
        else if (key == QLatin1String("height"))
            obj.height = toNumber(key, value);
        else if (key == QLatin1String("name"))
            obj.name = value;
        else if (key == QLatin1String("font"))
            obj.fontFamily = value;
        else if (key == QLatin1String("size"))
            obj.fontSize = toFontSize(value);
        else if (key == QLatin1String("bold"))
            obj.bold = toFlag(key, value);
        else if (key == QLatin1String("italic"))
            obj.italic = toFlag(key, value);
        else if (key == QLatin1String("underline"))
            obj.underline = toFlag(key, value);
        else if (key == QLatin1String("align"))
            obj.align = toAlign(value);
        else if (key == QLatin1String("format"))
            obj.format = value;
        else if (key == QLatin1String("frame"))
            obj.frame = toFrame(value);
        else
            throw ParseError{QStringLiteral("bilinmeyen metin ayarı: %1").arg(key)};
    }
    obj.text = st.tail;
    return obj;
}

} // namespace

QList<BandKind> allBandKinds() {
    // The one list that name lookup and the band-kind error message both walk; its order is the
    // order of the names in that message.
    return {BandKind::ReportTitle,  BandKind::PageHeader,    BandKind::ColumnHeader,
            BandKind::GroupHeader,  BandKind::MasterData,    BandKind::GroupFooter,
            BandKind::ColumnFooter, BandKind::ReportSummary, BandKind::PageFooter};
}

QString bandKindName(BandKind kind) {
    switch (kind) {
    case BandKind::ReportTitle:
        return QStringLiteral("ReportTitle");
    case BandKind::PageHeader:
        return QStringLiteral("PageHeader");
    case BandKind::ColumnHeader:
        return QStringLiteral("ColumnHeader");
    case BandKind::GroupHeader:
        return QStringLiteral("GroupHeader");
    case BandKind::MasterData:
        return QStringLiteral("MasterData");
    case BandKind::GroupFooter:
        return QStringLiteral("GroupFooter");
    case BandKind::ColumnFooter:
        return QStringLiteral("ColumnFooter");
    case BandKind::ReportSummary:
        return QStringLiteral("ReportSummary");
    case BandKind::PageFooter:
        return QStringLiteral("PageFooter");
    }
    // Reached only for a value outside the listed kinds.
    return {};
}

bool bandKindFromName(const QString& name, BandKind* kind) {
    for (BandKind k : allBandKinds()) {
        // Case-insensitive, so "masterdata" matches; *kind is written only on a match.
        if (bandKindName(k).compare(name, Qt::CaseInsensitive) == 0) {
            *kind = k;
            return true;
        }
    }
    return false;
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& origin) {
    ReportTemplate t;
    const QStringList lines = text.split(u'\n');
    bool sawHeader = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Removes the \r of CRLF line ends before trimming.
        if (line.endsWith(u'\r')) line.chop(1);
        const QString trimmed = line.trimmed();
        // A # starts a comment only at the start of a line; the line number in errors still counts
        // blank and comment lines.
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        try {
            const Statement st = split(trimmed);
            // The first statement must be the header; a later "report" line is an unknown line.
            if (!sawHeader) {
                if (st.keyword != QLatin1String("report"))
                    throw ParseError{QStringLiteral("bu dosya bir rapor şablonu değil "
                                                    "(\"report 1\" satırıyla başlamalı)")};
                if (st.words.value(0) != QLatin1String("1"))
                    throw ParseError{QStringLiteral("desteklenmeyen şablon sürümü")};
                for (const auto& [key, value] : st.options) {
                    if (key == QLatin1String("title"))
                        t.title = value;
                    else
                        throw ParseError{QStringLiteral("bilinmeyen ayar: %1").arg(key)};
                }
                sawHeader = true;
            } else if (st.keyword == QLatin1String("page")) {
                readPage(st, t.page);
            } else if (st.keyword == QLatin1String("band")) {
                t.bands.append(readBand(st));
            } else if (st.keyword == QLatin1String("text")) {
                // A text object belongs to the band read last, so it must follow a band line.
                if (t.bands.isEmpty())
                    throw ParseError{QStringLiteral("metin nesnesi bir banttan önce geliyor")};
                t.bands.last().objects.append(readText(st));
            } else {
                throw ParseError{QStringLiteral("bilinmeyen satır: %1").arg(st.keyword)};
            }
        } catch (const ParseError& e) {
            throw PlatformError(QStringLiteral("Rapor şablonu okunamadı: %1, satır %2: %3")
                                    .arg(origin.isEmpty() ? QStringLiteral("(metin)") : origin)
                                    .arg(i + 1)
                                    .arg(e.reason));
        }
    }
    // Reached with no header only when every line is blank or a comment; wholly blank text gives a
    // default template, while comment-only text is an error.
    if (!sawHeader && !text.trimmed().isEmpty())
        throw PlatformError(QStringLiteral("Rapor şablonu okunamadı: %1: boş şablon").arg(origin));
    return t;
}

QString ReportTemplate::toText() const {
    QStringList out;
    const bool chars = page.units == Units::Characters;
    QString head = QStringLiteral("report 1");
    if (!title.isEmpty()) head += QStringLiteral(" title=") + quoteValue(title);
    out << head;
    // The page line always writes every size and margin; cpi and lpi are written only for
    // character pages.
    QString p = QStringLiteral("page width=%1 height=%2 left=%3 top=%4 right=%5 bottom=%6")
                    .arg(num(page.width), num(page.height), num(page.marginLeft),
                         num(page.marginTop), num(page.marginRight), num(page.marginBottom));
    p += chars ? QStringLiteral(" units=chars cpi=%1 lpi=%2").arg(num(page.cpi), num(page.lpi))
               : QStringLiteral(" units=mm");
    p += QStringLiteral(" font=%1 size=%2").arg(quoteValue(page.fontFamily), num(page.fontSize));
    if (!page.printer.isEmpty()) p += QStringLiteral(" printer=") + quoteValue(page.printer);
    if (page.printDialog) p += QStringLiteral(" dialog=yes");
    out << p;
    for (const Band& band : bands) {
        // A blank line before each band, which parse skips.
        out << QString();
        QString b =
            QStringLiteral("band %1 height=%2").arg(bandKindName(band.kind), num(band.height));
        if (!band.dataset.isEmpty()) b += QStringLiteral(" dataset=") + quoteValue(band.dataset);
        if (band.newPage) b += QStringLiteral(" newpage");
        if (!band.condition.isEmpty()) b += QStringLiteral(" | ") + escapeTail(band.condition);
        out << b;
        for (const TextObject& o : band.objects) {
            QString t = QStringLiteral("text ");
            if (!o.name.isEmpty()) t += QStringLiteral("name=") + quoteValue(o.name) + u' ';
            t += chars ? QStringLiteral("col=%1 line=%2").arg(num(o.x), num(o.y))
                       : QStringLiteral("left=%1 top=%2").arg(num(o.x), num(o.y));
            t += QStringLiteral(" width=%1 height=%2").arg(num(o.width), num(o.height));
            if (!o.fontFamily.isEmpty()) t += QStringLiteral(" font=") + quoteValue(o.fontFamily);
            // A size of zero or less is not written.
            if (o.fontSize > 0) t += QStringLiteral(" size=") + num(o.fontSize);
            if (o.bold) t += QStringLiteral(" bold");
            if (o.italic) t += QStringLiteral(" italic");
            if (o.underline) t += QStringLiteral(" underline");
            // align is written only when the alignment is not plain left.
            if (!(o.align & Qt::AlignLeft) || (o.align & (Qt::AlignHCenter | Qt::AlignRight)))
                t += QStringLiteral(" align=") + alignText(o.align);
            if (!o.format.isEmpty()) t += QStringLiteral(" format=") + quoteValue(o.format);
            if (o.frame != NoFrame) t += QStringLiteral(" frame=") + frameText(o.frame);
            // The bar is written even for empty text, and escaping keeps the text on one line so
            // the object stays a single statement.
            t += QStringLiteral(" | ") + escapeTail(o.text);
            out << t;
        }
    }
    return out.join(u'\n') + u'\n';
}

ReportTemplate ReportTemplate::load(const QString& path) {
    QFile file(path);
    // A missing file gives a default template, not an error.
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(
            QStringLiteral("Rapor şablonu açılamadı: %1 (%2)").arg(path, file.errorString()));
    // A template is a few kilobytes of text; a file far larger is something else, and read
    // whole it would hold several times its size in memory. Read with a limit, since a
    // device or pipe has no size to ask.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw PlatformError(QStringLiteral("Rapor şablonu okunamadı: %1: dosya çok büyük (bir "
                                           "şablon en çok %2 bayt olabilir)")
                                .arg(path)
                                .arg(kMaxFileBytes));
    return parse(QString::fromUtf8(bytes), path);
}

void ReportTemplate::save(const QString& path) const {
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was.
    if (!file.open(QIODevice::WriteOnly) || file.write(toText().toUtf8()) < 0 || !file.commit())
        throw PlatformError(
            QStringLiteral("Rapor şablonu kaydedilemedi: %1 (%2)").arg(path, file.errorString()));
}

int parseFrame(const QString& text, bool* ok) {
    int frame = NoFrame;
    bool known = true;
    // Letters may come in any order and repeat; '-' and space add nothing, so "-" means no frame.
    // Any other character, an upper-case letter included, clears ok, but the letters already read
    // are still returned.
    for (QChar c : text) {
        switch (c.toLatin1()) {
        case 'l':
            frame |= FrameLeft;
            break;
        case 't':
            frame |= FrameTop;
            break;
        case 'r':
            frame |= FrameRight;
            break;
        case 'b':
            frame |= FrameBottom;
            break;
        case '-':
        case ' ':
            break;
        default:
            known = false;
        }
    }
    if (ok) *ok = known;
    return frame;
}

QString frameText(int frame) {
    // Writes the letters in the fixed order l, t, r, b; NoFrame gives an empty string, and toText
    // then writes no frame option.
    QString s;
    if (frame & FrameLeft) s += u'l';
    if (frame & FrameTop) s += u't';
    if (frame & FrameRight) s += u'r';
    if (frame & FrameBottom) s += u'b';
    return s;
}

} // namespace report
