// The XML pieces the JPK exports of the books write alike.
#include "main/jpk/jpk_xml.h"

#include <cstdio>

#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

constexpr unsigned kMsgFormCodeTag = 20188;  // KodFormularza with kodSystemowy and wersjaSchemy

}  // namespace

void WriteJpkHeading(const std::string& root, const char* systemCode, const char* schemaVersion,
                     const char* formCode, const char* variant, const char* firstDay, const char* lastDay,
                     const char* officeCode) {
  // The root stays open when this returns: the caller writes its own elements next, and
  // FinishJpkFile closes it with the same `root` text.
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  // The message is a format that takes the system code first and the schema version second; the
  // order of the arguments must match it.
  std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), systemCode, schemaVersion);
  XmlString(2, formTag.c_str(), formCode, 0);
  XmlString(2, "WariantFormularza", variant, 0);
  XmlString(2, "CelZlozenia", "1", 0);
  XmlString(2, "DataWytworzeniaJPK", IsoTimestamp(), 0);
  XmlString(2, "DataOd", JpkXmlDate(firstDay).c_str(), 0);
  XmlString(2, "DataDo", JpkXmlDate(lastDay).c_str(), 0);
  XmlString(2, "DomyslnyKodWaluty", "PLN", 0);
  XmlString(2, "KodUrzedu", officeCode, 0);
  XmlElement(1, 0, "Naglowek");
}

// The control element and the root are closed even after a failed walk, and XmlCloseWhole is
// called in both cases, as the open file has to be closed. Only `rc` tells it whether the document
// may be kept, so the caller must pass the walk's answer unchanged.
int FinishJpkFile(const char* ctrlTag, long rows, double revenue, const std::string& root, const char* path, int rc) {
  XmlElement(1, kXmlOpenTag, ctrlTag);
  XmlString(2, "LiczbaWierszy", LongQStr(rows, 0), 0);
  XmlString(2, "SumaPrzychodow", JpkAmount(revenue).c_str(), 0);
  XmlElement(1, 0, ctrlTag);
  XmlElement(0, 0, root.c_str());
  return XmlCloseWhole(path, rc == 0);
}
