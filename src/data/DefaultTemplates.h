#pragma once

#include <QString>
#include <QStringList>

// The layouts the program carries for its template files (the ticket, the waybill and the
// reports screen's template reports), written into a data root's report folder when it is
// created. A site's own template is never overwritten.
namespace documents {

inline constexpr const char* kTicketTemplate = "kantarfisi.fr3";
inline constexpr const char* kWaybillTemplate = "kantarirsaliye.fr3";

// Every carried template file name, the ticket's and the waybill's first.
const QStringList& carriedTemplateNames();

// <reportDir>/kantarfisi.fr3 and <reportDir>/kantarirsaliye.fr3 under the data root.
QString ticketTemplatePath();
QString waybillTemplatePath();

// The carried text of a template by file name (empty for an unknown name); the layouts
// built into the reports screen are under "builtin/<report object>.fr3".
QString carriedTemplate(const QString& fileName);

// Writes each carried template that is missing from `reportDir` (creating the folder) and
// returns the files written. Throws PlatformError when one cannot be written.
QStringList installDefaultTemplates(const QString& reportDir);

} // namespace documents
