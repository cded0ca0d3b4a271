// The judge of every XML file the suite writes: xmllint with the tax
// administration's schemas stored beside the checkout (SchemaDir()).
//
// A file is first read by xmllint (well-formed, no network).  Then:
// - when a stored schema declares the root element in its namespace, the
//   whole file is validated against that schema (the attachments inside it
//   with it);
// - otherwise every element inside it that a stored schema declares as a
//   global element of its namespace (an attachment such as
//   "Zalacznik_PIT_ZG" inside a return whose own schema is not stored) is
//   taken out as a document of its own, with the namespaces it uses, and
//   validated against that schema.
// A stored schema that does not compile offline (one of its imports is not
// stored) is left out as if it were not stored.
//
// Every TempDir judges, when it is removed, each XML file left in it that
// no test judged before in the state it has then, so no test that writes
// such a file can skip the judgement.
//
// QUIL_XML_LOG names a file that gets one line per form or attachment of
// every file judged ("code|version|namespace|schema", "-" for none), so a
// run of the suite lists the editions its tests write and which of them a
// stored schema judged.
#pragma once

#include <string>
#include <vector>

namespace quiltest {

// What was done with one file.
struct XmlJudgement {
  // xmllint's words on every fault (with the place of a taken-out
  // attachment in the file); empty when the file is sound.
  std::string errors;
  // The schemas (paths below SchemaDir()) the file or its parts were
  // validated against; "" first when the whole file was validated.
  struct Use {
    std::string element;  // the validated element ("" for the whole file)
    std::string schema;   // the schema's path below SchemaDir()
  };
  std::vector<Use> validated;
};

XmlJudgement JudgeXmlFile(const std::string& path);
// The errors alone: "" when the file is sound.
std::string XmlFileErrors(const std::string& path);

// The path below SchemaDir() of the stored, compiling schema that declares
// the global element `name` of namespace `ns`; "" when none.
std::string StoredSchemaOf(const std::string& ns, const std::string& name);

// Tells the sweep of TempDir to leave a file, or every file below a folder,
// alone: an input a test made by hand, a fragment, a file a test broke on
// purpose.
void LeaveXmlUnjudged(const std::string& path);

// Judges the XML files below `folder` that were not judged in their
// present state; a fault fails the running test.
void JudgeXmlFilesIn(const std::string& folder);

}  // namespace quiltest
