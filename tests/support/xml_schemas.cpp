/*
 * Judges XML files by running xmllint over them and, where a stored schema fits, validating the
 * file or parts of it. JudgeXmlFile notes the file's state, checks that it is well formed and
 * looks its root up in SchemaIndex, then validates it whole or hands the tree to JudgeParts. The
 * index is built from the .xsd files at first use and serves the whole process. Judged() and
 * Unjudged(), keyed by absolute path under g_judgedMutex, let JudgeXmlFilesIn pick the files of a
 * folder that still need judging; it drops that folder's entries when it is done.
 */
#include "tests/support/xml_schemas.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace quiltest {

namespace {

constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
// xmllint's exit code for a schema that does not compile.
constexpr int kSchemaCompileError = 5;

// A file name of this process's own in the temporary folder.
std::string ScratchName(const std::string& what) {
  // The process id keeps parallel test processes apart and the counter keeps the calls within one
  // process apart: the first "probe" of process 4711 ends in "quil-xml-4711-1-probe.xml".
  static int counter = 0;
  return fs::temp_directory_path().string() + "/quil-xml-" + std::to_string(getpid()) + "-" +
         std::to_string(++counter) + "-" + what + ".xml";
}

// Makes one shell word of any text. A quote inside closes the quoting, adds an escaped quote and
// opens it again, so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A missing attribute and an empty one both give "". xmlGetProp hands out a copy that the caller
// owns, hence the xmlFree once the text is taken over.
std::string Attribute(xmlNode* node, const char* name) {
  xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!v) return {};
  std::string text(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return text;
}

// Compares the namespace's address and not its prefix, so xs:element and xsd:element both match.
bool IsXsd(xmlNode* node, const char* local) {
  return node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
         xmlStrEqual(node->ns->href, reinterpret_cast<const xmlChar*>(kXsdNamespace)) &&
         xmlStrEqual(node->name, reinterpret_cast<const xmlChar*>(local));
}

std::string NamespaceOf(xmlNode* node) {
  return node->ns && node->ns->href ? reinterpret_cast<const char*>(node->ns->href) : "";
}

// The stored schemas by (namespace, global element): each file's
// targetNamespace and the elements declared at its top level.
class SchemaIndex {
 public:
  static SchemaIndex& Get() {
    static SchemaIndex index;
    return index;
  }

  std::string Find(const std::string& ns, const std::string& name) {
    // The lock is held through Compiles() too, which writes compiles_. Compiles() must therefore
    // not take the mutex itself, as std::mutex is not recursive.
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = elements_.find({ns, name});
    if (it == elements_.end()) return {};
    return Compiles(it->second) ? it->second : std::string();
  }

  bool HasNamespace(const std::string& ns) {
    std::lock_guard<std::mutex> hold(mutex_);
    return namespaces_.count(ns) != 0;
  }

 private:
  SchemaIndex() {
    const std::string root = SchemaDir();
    // With an error code in place of exceptions, a schema folder that is absent leaves the index
    // empty; every lookup then gives "".
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".xsd") continue;
      Read(root, it->path().string());
    }
  }

  void Read(const std::string& root, const std::string& path) {
    xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return;
    xmlNode* schema = xmlDocGetRootElement(doc);
    if (schema && IsXsd(schema, "schema")) {
      const std::string ns = Attribute(schema, "targetNamespace");
      // Cuts the root and one separator: "/x/xsd/pit/a.xsd" under "/x/xsd" becomes "pit/a.xsd".
      // SchemaDir() must therefore come without a trailing slash.
      const std::string relative = path.substr(root.size() + 1);
      // Only direct children of the schema element are global declarations. Elements nested in
      // types cannot be the root of a validated document, so they are not indexed.
      for (xmlNode* child = schema->children; child; child = child->next) {
        if (!IsXsd(child, "element")) continue;
        const std::string name = Attribute(child, "name");
        if (name.empty()) continue;
        // emplace keeps the first entry, so when two files declare the same element in the same
        // namespace, the one read first stays.
        elements_.emplace(std::make_pair(ns, name), relative);
        namespaces_.insert(ns);
      }
    }
    xmlFreeDoc(doc);
  }

  // Whether xmllint compiles the schema offline (asked once per schema).
  bool Compiles(const std::string& schema) {
    auto it = compiles_.find(schema);
    if (it != compiles_.end()) return it->second;
    const std::string xsd = SchemaDir();
    const std::string probe = ScratchName("probe");
    // The probe only has to be well formed. A schema that compiles will normally reject it, with
    // an exit code other than kSchemaCompileError, and that still counts as compiling.
    WriteFile(probe, "<?xml version=\"1.0\"?><probe/>\n");
    // The catalog file lets xmllint resolve imports to stored copies, and --nonet keeps it from
    // fetching the others.
    const int rc = Run("XML_CATALOG_FILES=" + Quoted(xsd + "/catalog.xml") + " xmllint --noout --nonet --schema " +
                       Quoted(xsd + "/" + schema) + " " + Quoted(probe) + " >/dev/null 2>&1");
    std::error_code ec;
    fs::remove(probe, ec);
    const bool ok = rc != kSchemaCompileError;
    // A refusal is remembered as well, so a schema that does not compile costs one xmllint run and
    // not one for each lookup.
    compiles_[schema] = ok;
    return ok;
  }

  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> elements_;
  std::set<std::string> namespaces_;
  std::map<std::string, bool> compiles_;
};

// xmllint --schema over a file: "" when it validates, else its words.
std::string Validate(const std::string& file, const std::string& schema) {
  const std::string xsd = SchemaDir();
  std::string out;
  const int rc = Run("XML_CATALOG_FILES=" + Quoted(xsd + "/catalog.xml") + " xmllint --noout --nonet --schema " +
                         Quoted(xsd + "/" + schema) + " " + Quoted(file) + " 2>&1",
                     &out);
  // A failure without output still has to give some text, because callers take an empty string as
  // success. The output of a successful run is dropped for the same reason.
  return rc == 0 ? std::string() : (out.empty() ? "xmllint: exit " + std::to_string(rc) : out);
}

// The path of an element from the root ("/Deklaracja/Zalaczniki/...").
std::string PathOf(xmlNode* node) {
  std::string path;
  // Climbs until the parent is the document node, which is no element. Names carry neither prefix
  // nor position, so siblings of one name share a path; ValidatePart adds the line number to tell
  // them apart.
  for (xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent)
    path = "/" + std::string(reinterpret_cast<const char*>(n->name)) + path;
  return path;
}

// The element copied into a document of its own (the namespaces it uses
// declared on it) and validated against its schema.
std::string ValidatePart(xmlNode* node, const std::string& schema, const std::string& source, int index) {
  xmlDoc* part = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // The copy is deep and belongs to `part`, so freeing `part` leaves the judged document
  // untouched.
  xmlNode* copy = xmlDocCopyNode(node, part, 1);
  xmlDocSetRootElement(part, copy);
  xmlReconciliateNs(part, copy);
  const std::string file = ScratchName("part" + std::to_string(index));
  // Format 0 adds no indentation, so the validated text content is what the source holds.
  const int saved = xmlSaveFormatFileEnc(file.c_str(), part, "UTF-8", 0);
  xmlFreeDoc(part);
  if (saved < 0) return "cannot write " + file + "\n";
  std::string errors = Validate(file, schema);
  std::error_code ec;
  fs::remove(file, ec);
  if (errors.empty()) return {};
  // The lines that xmllint names count within the scratch file, so the heading gives the place in
  // the source. It is read from `node`, as the copy has lost its ancestors.
  return PathOf(node) + " (line " + std::to_string(xmlGetLineNo(node)) + " of " + source + ") against " + schema +
         ":\n" + errors;
}

// Walks below `node`: every element a stored schema declares globally in a
// namespace other than the file's own is validated on its own, and not
// walked into.
void JudgeParts(xmlNode* node, const std::string& own, const std::string& source, XmlJudgement& j, int& index,
                std::map<xmlNode*, std::string>& parts) {
  for (xmlNode* child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string ns = NamespaceOf(child);
    // An element in the root's own namespace is not looked up, but its children are still visited.
    // With root A holding B holding C, each in its own namespace, a schema for B covers C too;
    // without one, the walk goes on and C is looked up.
    if (ns != own) {
      const std::string schema =
          SchemaIndex::Get().Find(ns, reinterpret_cast<const char*>(child->name));
      if (!schema.empty()) {
        j.errors += ValidatePart(child, schema, source, index++);
        j.validated.push_back({reinterpret_cast<const char*>(child->name), schema});
        // Keyed by node address, so the map is of use only while the document lives.
        parts[child] = schema;
        continue;
      }
    }
    JudgeParts(child, own, source, j, index, parts);
  }
}

// The files judged, by path, with the size and change time they had then.
struct FileState {
  // The default of -1 is a size no real file has, so a file that stat cannot read never equals one
  // that it could.
  long long size = -1;
  long long changed = 0;
  bool operator==(const FileState& o) const { return size == o.size && changed == o.changed; }
};
FileState StateOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. A rewrite
  // within the same second can thus still be told from the earlier state.
  return {static_cast<long long>(st.st_size),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}
// Guards Judged() and Unjudged() alike. The two accessors and LeftAlone() do not lock, so their
// callers must hold it.
std::mutex g_judgedMutex;
std::map<std::string, FileState>& Judged() {
  static std::map<std::string, FileState> judged;
  return judged;
}
std::set<std::string>& Unjudged() {
  static std::set<std::string> left;
  return left;
}
// Makes one key of different spellings: "/t/a/../b.xml" becomes "/t/b.xml". This works on the text
// alone, so the file need not exist and symbolic links are not resolved.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

// Whether the path or a folder above it was left alone.
bool LeftAlone(const std::string& path) {
  // The added slash keeps a left folder "/t/a" from covering "/t/ab.xml".
  for (const std::string& left : Unjudged())
    if (path == left || path.rfind(left + "/", 0) == 0) return true;
  return false;
}

bool LooksLikeXml(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  // The cast matters because std::tolower is undefined for negative values, which a plain char may
  // hold for bytes above 127.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".xml";
}

// QUIL_XML_LOG names a file that gets a line for every form and attachment
// in each file judged: its form code and schema version, its namespace and
// the schema it was validated against ("-" for none), so that a run of the
// suite lists the editions its tests write and which of them the stored
// schemas judged.
void LogForms(xmlNode* node, const std::string& whole, const std::map<xmlNode*, std::string>& parts) {
  const char* log = std::getenv("QUIL_XML_LOG");
  if (!log || !*log) return;
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>("KodFormularza")) && n->parent && n->parent->parent) {
      xmlNode* form = n->parent->parent;
      std::string schema = whole;
      // Without a schema for the whole file, the nearest ancestor that was validated as a part
      // names the schema, so a form nested in a validated part is logged with that part's schema.
      for (xmlNode* up = form; schema.empty() && up && up->type == XML_ELEMENT_NODE; up = up->parent)
        if (auto it = parts.find(up); it != parts.end()) schema = it->second;
      const std::string line = Attribute(n, "kodSystemowy") + "|" + Attribute(n, "wersjaSchemy") + "|" +
                               NamespaceOf(form) + "|" + (schema.empty() ? "-" : schema) + "\n";
      if (FILE* f = std::fopen(log, "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
      }
    }
    LogForms(n->children, whole, parts);
  }
}

}  // namespace

std::string StoredSchemaOf(const std::string& ns, const std::string& name) { return SchemaIndex::Get().Find(ns, name); }

XmlJudgement JudgeXmlFile(const std::string& path) {
  XmlJudgement j;
  {
    std::lock_guard<std::mutex> hold(g_judgedMutex);
    // Noted before the judgement and whatever its outcome: a faulty file that a test judged itself
    // is not reported again by the sweep unless it changes afterwards. The lock ends here, so
    // xmllint runs without it.
    Judged()[Absolute(path)] = StateOf(path);
  }
  std::string out;
  if (Run("xmllint --noout --nonet " + Quoted(path) + " 2>&1", &out) != 0) {
    j.errors = out.empty() ? "xmllint cannot read " + path : out;
    return j;
  }
  xmlDoc* doc = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) {
    j.errors = "cannot parse " + path;
    return j;
  }
  xmlNode* root = xmlDocGetRootElement(doc);
  const std::string ns = root ? NamespaceOf(root) : std::string();
  const std::string whole = root ? SchemaIndex::Get().Find(ns, reinterpret_cast<const char*>(root->name)) : "";
  std::map<xmlNode*, std::string> parts;
  if (!whole.empty()) {
    j.errors = Validate(path, whole);
    j.validated.push_back({"", whole});
  } else if (root) {
    int index = 0;
    JudgeParts(root, ns, path, j, index, parts);
  }
  // Has to come before xmlFreeDoc, since both the tree and the keys of `parts` point into the
  // document. A null root logs nothing.
  LogForms(root, whole, parts);
  xmlFreeDoc(doc);
  return j;
}

std::string XmlFileErrors(const std::string& path) { return JudgeXmlFile(path).errors; }

// The path need not exist yet. This affects the sweep alone: a direct JudgeXmlFile call still
// judges the file.
void LeaveXmlUnjudged(const std::string& path) {
  std::lock_guard<std::mutex> hold(g_judgedMutex);
  Unjudged().insert(Absolute(path));
}

void JudgeXmlFilesIn(const std::string& folder) {
  // Files are collected first and judged after the walk, because JudgeXmlFile takes g_judgedMutex
  // itself and would deadlock under the lock held in this loop.
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || !LooksLikeXml(it->path().string())) continue;
    const std::string path = Absolute(it->path().string());
    std::lock_guard<std::mutex> hold(g_judgedMutex);
    if (LeftAlone(path)) continue;
    auto seen = Judged().find(path);
    if (seen != Judged().end() && seen->second == StateOf(path)) continue;
    files.push_back(path);
  }
  for (const std::string& file : files) {
    const std::string errors = XmlFileErrors(file);
    if (errors.empty()) continue;
    // ADD_FAILURE does not end the function, so the remaining files are still judged and the
    // entries below are still dropped.
    ADD_FAILURE() << "XML file left by the test fails its judgement: " << file << "\n" << errors;
    // QUIL_KEEP_XML names a folder that keeps a copy of each failing file.
    if (const char* keep = std::getenv("QUIL_KEEP_XML")) {
      std::error_code copied;
      fs::copy_file(file, std::string(keep) + "/" + fs::path(file).filename().string(),
                    fs::copy_options::overwrite_existing, copied);
    }
  }
  std::lock_guard<std::mutex> hold(g_judgedMutex);
  // Entries below the folder are forgotten, so a later folder of the same name starts without
  // them. erase returns the next iterator, which keeps the loop valid.
  for (auto it = Judged().begin(); it != Judged().end();)
    it = it->first.rfind(Absolute(folder) + "/", 0) == 0 ? Judged().erase(it) : std::next(it);
  for (auto it = Unjudged().begin(); it != Unjudged().end();)
    it = it->rfind(Absolute(folder) + "/", 0) == 0 ? Unjudged().erase(it) : std::next(it);
}

}  // namespace quiltest
