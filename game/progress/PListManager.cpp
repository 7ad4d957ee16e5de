#include "game/progress/PListManager.hpp"

#include "engine/storage/Files.hpp"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"
#include "game/progress/PListFiles.hpp"

namespace {

// Element text is read as it stands: whitespace-only content of a lone text child is kept (a string of
// blanks stays a string of blanks), whitespace between elements is dropped, and leading text is kept in
// the element rather than in a node of its own (documents have hundreds of thousands of them). No DOCTYPE
// node is built and no entity other than the five predefined ones and character references is expanded.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

constexpr const char* kDocType =
    "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// Element names compared without a library call: this runs for every element of the document.
template <size_t N>
bool is(const char* name, const char (&expected)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (name[i] != expected[i]) return false;
    return true;
}

std::string describe(const pugi::xml_node& node) {
    const char* kind = "node";
    switch (node.type()) {
        case pugi::node_element:
            kind = "element";
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            kind = "text";
            break;
        default:
            break;
    }
    auto offset = node.offset_debug();
    if (offset < 0) return kind;
    if (node.type() == pugi::node_element) --offset;  // point at the "<", not at the name
    return std::string(kind) + " at byte " + format_plist_integer(offset);
}

// The text of an element. The parser keeps leading text in the element itself (most elements have
// nothing else); anything after it, such as a CDATA section, is appended from the children.
std::string_view text_view(const pugi::xml_node& node, std::string& scratch) {
    pugi::xml_node child = node.first_child();
    if (!child) return node.value();
    scratch = node.value();
    for (; child; child = child.next_sibling()) {
        const auto type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) scratch += child.value();
    }
    return scratch;
}

std::string text_of(const pugi::xml_node& node) {
    std::string scratch;
    const std::string_view text = text_view(node, scratch);
    if (text.data() == scratch.data()) return scratch;
    return std::string(text);
}

pugi::xml_node next_element(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// Hostile or broken documents can nest without end; the tree is bounded instead of the stack.
const engine::settings::Integer max_depth_setting("plist.max_depth", 512, 1, 4096,
                                                  "deepest nesting of arrays and dictionaries a property list may have");
thread_local int t_depth = 0;
thread_local long long t_max_depth = 0;

class DepthGuard {
public:
    DepthGuard() {
        if (t_depth == 0) t_max_depth = max_depth_setting.get();
        ++t_depth;
    }
    ~DepthGuard() { --t_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    // Logs where the limit was passed, when there is a node to tell it.
    bool too_deep(const pugi::xml_node* where = nullptr) const {
        if (t_depth <= t_max_depth) return false;
        engine::log::error("The plist nests deeper than " + format_plist_integer(t_max_depth) + " levels" +
                           (where ? " at " + describe(*where) : std::string()));
        return true;
    }
};

// What both container loaders check first: a node, with the container's name, not nested too deep.
bool is_loadable_container(const pugi::xml_node& node, std::string_view name, const char* missing,
                           const char* misnamed, const DepthGuard& depth) {
    if (!node) {
        engine::log::error(missing);
        return false;
    }
    if (std::string_view(node.name()) != name) {
        engine::log::error(misnamed + describe(node) + ", " + node.name());
        return false;
    }
    return !depth.too_deep(&node);
}

bool value_error(const pugi::xml_node& node, std::string_view what) {
    engine::log::error("Could not read " + std::string(what) + " from " + describe(node) + ": \"" +
                       text_of(node) + "\"");
    return false;
}

// The writer's side of the element vocabulary: one element a line, indented by tabs, text with the
// XML escapes. Documents run to megabytes, so each line is written straight into the text.

// Characters that text content cannot carry as they are: the markup characters and the control
// characters other than tab and line feed (a reader would drop or rewrite those, "\r" included).
constexpr auto kEscapeLength = [] {
    std::array<unsigned char, 256> length{};
    for (size_t c = 0; c < 256; ++c) length[c] = 1;
    for (size_t c = 0; c < 0x20; ++c) length[c] = c < 10 ? 4 : 5;  // "&#9;", "&#13;"
    length['\t'] = length['\n'] = 1;
    length['&'] = 5;  // "&amp;"
    length['<'] = length['>'] = 4;
    return length;
}();

size_t escaped_size(std::string_view text) {
    size_t size = 0;
    for (const char c : text) size += kEscapeLength[static_cast<unsigned char>(c)];
    return size;
}

// Room for the longest form of the line is made once; finish() cuts off the unused tail.
class Line {
public:
    Line(std::string& text, size_t most) : text_(text) {
        const size_t start = text_.size();
        text_.resize(start + most);
        at_ = text_.data() + start;
    }
    // Cuts the text to what was written; the line is done.
    void finish() { text_.resize(static_cast<size_t>(at_ - text_.data())); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void tabs(int depth) {
        std::memset(at_, '\t', static_cast<size_t>(depth));
        at_ += depth;
    }
    void put(std::string_view piece) {
        std::memcpy(at_, piece.data(), piece.size());
        at_ += piece.size();
    }
    void put_escaped(std::string_view text, size_t escapedSize) {
        if (escapedSize == text.size()) return put(text);
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            if (kEscapeLength[c] == 1) {
                *at_++ = ch;
            } else if (c == '&') {
                put("&amp;");
            } else if (c == '<') {
                put("&lt;");
            } else if (c == '>') {
                put("&gt;");
            } else {
                put("&#");
                at_ = std::to_chars(at_, at_ + 2, static_cast<int>(c)).ptr;
                *at_++ = ';';
            }
        }
    }

private:
    std::string& text_;
    char* at_;
};

// Text is handed to the file in blocks, so that a document of megabytes never sits in memory whole.
// After a failed write the file keeps its error for the commit, and the text is dropped.
constexpr size_t kBlockSize = 256 * 1024;

void hand_on(PListWriteNode& parent) {
    if (parent.file && parent.text.size() >= kBlockSize) {
        parent.file->write(parent.text);
        parent.text.clear();
    }
}

// <name>text</name>
void append_text_element(PListWriteNode& parent, std::string_view name, std::string_view text) {
    const size_t escaped = escaped_size(text);
    Line line(parent.text, static_cast<size_t>(parent.depth) + 2 * name.size() + escaped + 6);
    line.tabs(parent.depth);
    line.put("<");
    line.put(name);
    line.put(">");
    line.put_escaped(text, escaped);
    line.put("</");
    line.put(name);
    line.put(">\n");
    line.finish();
    hand_on(parent);
}

void append_integer_element(PListWriteNode& parent, std::int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    append_text_element(parent, "integer", std::string_view(digits, static_cast<size_t>(end - digits)));
}

// <name/>, or <name> or </name> alone on their line: ending is "/>", ">" or the closing form.
void append_tag(PListWriteNode& parent, std::string_view name, bool closing, std::string_view ending) {
    Line line(parent.text, static_cast<size_t>(parent.depth) + name.size() + 5);
    line.tabs(parent.depth);
    line.put(closing ? "</" : "<");
    line.put(name);
    line.put(ending);
    line.put("\n");
    line.finish();
    hand_on(parent);
}

void append_empty_element(PListWriteNode& parent, std::string_view name) {
    append_tag(parent, name, false, "/>");
}
void open_element(PListWriteNode& parent, std::string_view name) {
    append_tag(parent, name, false, ">");
}
void close_element(PListWriteNode& parent, std::string_view name) {
    append_tag(parent, name, true, ">");
}

bool parse_in_place(std::string& buffer, PListDict& plist);

}  // namespace

bool PListManager::ParsePListFile(std::string_view xmlData, PListDict& plist, bool /*justForOverLoading*/) {
    std::string buffer(xmlData);
    return parse_in_place(buffer, plist);
}

bool PListManager::ParsePListFile(const std::string& xmlFile, PListDict& plist) {
    std::optional<std::string> text = PListFiles::readLocalFile(xmlFile);
    return text && parse_in_place(*text, plist);
}

namespace {

// The pugixml document points into buffer, which therefore lives until loading has finished.
bool parse_in_place(std::string& buffer, PListDict& plist) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(buffer.data(), buffer.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        engine::log::error("The plist is not well-formed XML: " + std::string(result.description()) +
                           " at byte " + format_plist_integer(result.offset));
        return false;
    }
    const pugi::xml_node root = document.last_child();
    if (!is(root.name(), "plist")) {
        engine::log::error("plist file missing <plist> nodes.");
        return false;
    }
    const pugi::xml_attribute version = root.attribute("version");
    if (!version || !is(version.value(), "1.0")) {
        engine::log::error("This is an unsupported plist version: " + std::string(version.value()) +
                           ". Required version:a 1.0");
        return false;
    }
    const pugi::xml_node dict = root.first_child();
    if (*root.value() != 0 || !is(dict.name(), "dict")) {  // text before the dict is a first child too
        engine::log::error("Missing root dict from plist file: ");
        return false;
    }
    if (!plist) plist = make_plist_dict();
    return PListManager::LoadDictFromPlistNode(dict, plist);
}

}  // namespace

bool PListManager::LoadDictFromPlistNode(const pugi::xml_node& node, PListDict& dict) {
    const DepthGuard depth;
    if (!is_loadable_container(node, "dict", "Attempted to load a null plist dict node.",
                               "Attempted to load an dict from a non-array node type: ", depth))
        return false;
    if (!dict) dict = make_plist_dict();
    for (pugi::xml_node keyNode = next_element(node.first_child()); keyNode;) {
        const pugi::xml_node valueNode = next_element(keyNode.next_sibling());
        if (!valueNode) break;  // a trailing key without a value
        if (!is(keyNode.name(), "key")) {
            engine::log::error("The plist being loaded may be corrupt.");
            return false;
        }
        std::string key = text_of(keyNode);
        ValueObject value;
        if (!LoadValueFromPlistNode(valueNode, value)) {
            engine::log::error("Did not load plist value correctly for key in node: " + key + ", " +
                               describe(valueNode));
            return false;
        }
        if (!AddKeyValueToDict(dict, std::move(key), std::move(value))) {
            engine::log::error("Failed to add key value to dict when loading plist from dict");
            return false;
        }
        keyNode = next_element(valueNode.next_sibling());
    }
    return true;
}

bool PListManager::LoadValueFromPlistNode(const pugi::xml_node& node, ValueObject& value) {
    if (!node) {
        engine::log::error("Attempted to load a null plist value node.");
        return false;
    }
    const char* name = node.name();
    std::string scratch;
    switch (name[0]) {
        case 's':
            if (!is(name, "string")) break;
            value.val = text_of(node);
            return true;
        case 'i':
            if (!is(name, "integer")) break;
            if (const auto number = parse_plist_integer(text_view(node, scratch))) {
                value.val = *number;
                return true;
            }
            return value_error(node, "a 32-bit integer");
        case 'r':
            if (!is(name, "real")) break;
            if (const auto number = parse_plist_real(text_view(node, scratch))) {
                value.val = *number;
                return true;
            }
            return value_error(node, "a 32-bit real");
        case 't':
        case 'f':
            if (!is(name, "true") && !is(name, "false")) break;
            value.val = name[0] == 't';
            return true;
        case 'd':
            if (is(name, "dict")) {
                PListDict dict = make_plist_dict();
                if (!LoadDictFromPlistNode(node, dict)) return false;
                value.val = std::move(dict);
                return true;
            }
            if (is(name, "date")) {
                if (const auto date = parse_plist_date(text_view(node, scratch))) {
                    value.val = *date;
                    return true;
                }
                return value_error(node, "a date");
            }
            if (is(name, "data")) {
                value.val = text_of(node);
                return true;
            }
            break;
        case 'a':
            if (!is(name, "array")) break;
            {
                PListList list = make_plist_list();
                if (!LoadArrayFromPlistNode(node, list)) return false;
                value.val = std::move(list);
                return true;
            }
        default:
            break;
    }
    engine::log::error("Attempted to load a value from a non value type node: " + describe(node) + ", " +
                       name);
    return false;
}

bool PListManager::LoadArrayFromPlistNode(const pugi::xml_node& node, PListList& list) {
    const DepthGuard depth;
    if (!is_loadable_container(node, "array", "Attempted to load a null plist array node.",
                               "Attempted to load an array from a non-array node type: ", depth))
        return false;
    if (!list) list = make_plist_list();
    for (pugi::xml_node child = next_element(node.first_child()); child;
         child = next_element(child.next_sibling())) {
        ValueObject item;
        if (!LoadValueFromPlistNode(child, item)) return false;
        list->push_back(std::move(item.val));
    }
    return true;
}

bool PListManager::AddKeyValueToDict(const PListDict& dict, std::string key, ValueObject value) {
    if (!dict || value.val.is_none() || key.empty()) {
        engine::log::error("Attempted to AddKeyValueToDict() with null objects.");
        return false;
    }
    auto [entry, added] = dict->try_emplace(std::move(key), std::move(value.val));
    if (added) return true;  // try_emplace moves nothing when the key is present

    PListValue& old = entry->second;
    PListValue& fresh = value.val;
    if (old.index() != fresh.index()) {
        engine::log::warning(
            "Value type mismatch for overlapping key (will replace old value with new one): " +
            fresh.text_form() + ", " + old.text_form() + ", " + entry->first);
        old = std::move(fresh);
        return true;
    }
    if (PListDict* oldDict = old.as<PListDict>()) {
        const PListDict& newDict = *fresh.as<PListDict>();
        if (!*oldDict) {
            old = std::move(fresh);
            return true;
        }
        if (!newDict || newDict == *oldDict) return true;
        const DepthGuard depth;
        if (depth.too_deep()) return false;
        for (const auto& [entryKey, entryValue] : *newDict) {
            if (!AddKeyValueToDict(*oldDict, entryKey, ValueObject(entryValue))) {
                engine::log::error("Failed to add key value to dict: " + entryKey + ", " +
                                   entryValue.text_form() + ", " + old.text_form());
                return false;
            }
        }
        return true;
    }
    if (PListList* oldList = old.as<PListList>()) {
        const PListList& newList = *fresh.as<PListList>();
        if (!*oldList) {
            old = std::move(fresh);
            return true;
        }
        if (!newList) return true;
        const PListArray items = *newList;  // a copy, so that a list merged into itself is safe
        (*oldList)->insert((*oldList)->end(), items.begin(), items.end());
        return true;
    }
    old = std::move(fresh);
    return true;
}

namespace {

// The whole document into root; false when the tree cannot be written.
bool write_document(PListWriteNode& root, const PListDict& plist) {
    root.text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE ";
    root.text += kDocType;
    root.text += ">\n<plist version=\"1.0\">\n";
    if (!PListManager::SaveDictToPlistNode(root, plist)) {
        engine::log::error("Failed to save plist data to root dict node: " + PListValue(plist).text_form());
        return false;
    }
    root.text += "</plist>\n";
    return true;
}

}  // namespace

bool PListManager::SavePlistToText(const PListDict& plist, std::string& out) {
    if (!plist) {
        engine::log::error("Passed a null plist hashtable to SavePlistToFile.");
        return false;
    }
    std::string text;
    PListWriteNode root{text, 0};
    if (!write_document(root, plist)) return false;
    out = std::move(text);
    return true;
}

bool PListManager::SavePlistToFile(const std::string& xmlFile, const PListDict& plist) {
    if (!plist) {
        engine::log::error("Passed a null plist hashtable to SavePlistToFile.");
        return false;
    }
    engine::ReplacingFile file(xmlFile);
    if (!file.ok()) return false;
    std::string text;
    text.reserve(kBlockSize + 4096);
    PListWriteNode root{text, 0, &file};
    // Without a commit the temporary file goes away and the old file stays as it was.
    return write_document(root, plist) && file.write(text) && file.commit();
}

namespace {

// The reader refuses empty keys, and XML cannot carry a NUL character (the text would end there), so
// the writer refuses both rather than write a file that does not load back as it was.
bool is_savable_text(const std::string& text, const char* what) {
    if (text.empty() && std::string_view(what) == "key") {
        engine::log::error("A dict entry with an empty key cannot be saved");
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        engine::log::error(std::string("A ") + what + " holding a NUL character cannot be saved: \"" +
                           text.substr(0, text.find('\0')) + "\"...");
        return false;
    }
    return true;
}

// What the dict and array writers share: a missing or empty container is an empty element, otherwise
// the children go between the opening and the closing tag, one tab further in.
template <class Container, class WriteChildren>
bool save_container(PListWriteNode& parent, std::string_view name, const Container& items,
                    const char* missing, WriteChildren writeChildren) {
    // Counted before an empty container is written too, as the reader counts it.
    const DepthGuard depth;
    if (depth.too_deep()) return false;
    if (!items) engine::log::warning(missing);
    if (!items || items->empty()) {
        append_empty_element(parent, name);
        return true;
    }
    open_element(parent, name);
    PListWriteNode children{parent.text, parent.depth + 1, parent.file};
    if (!writeChildren(children)) return false;
    close_element(parent, name);
    return true;
}

}  // namespace

bool PListManager::SaveDictToPlistNode(PListWriteNode& parent, const PListDict& dict) {
    return save_container(parent, "dict", dict, "Attemped to save a null dict: ", [&](PListWriteNode& node) {
        for (auto entry = dict->begin(); entry != dict->end(); ++entry) {
            const auto& [key, value] = *entry;
            // Entries sit apart in memory; fetching the next one early hides most of the wait for it.
            if (auto next = std::next(entry); next != dict->end()) __builtin_prefetch(&*next);
            if (!is_savable_text(key, "key")) return false;
            append_text_element(node, "key", key);
            if (!SaveValueToPlistNode(node, value)) {
                engine::log::error("Failed to save value to plist node: " + key);
                return false;
            }
        }
        return true;
    });
}

bool PListManager::SaveArrayToPlistNode(PListWriteNode& parent, const PListList& list) {
    return save_container(parent, "array", list,
                          "Attemped to save a null array: ", [&](PListWriteNode& node) {
                              for (const PListValue& item : *list)
                                  if (!SaveValueToPlistNode(node, item)) return false;
                              return true;
                          });
}

bool PListManager::SaveValueToPlistNode(PListWriteNode& parent, const PListValue& value) {
    if (const auto* text = value.as<std::string>()) {
        if (!is_savable_text(*text, "text")) return false;
        append_text_element(parent, "string", *text);
    } else if (const auto* i32 = value.as<std::int32_t>()) {
        append_integer_element(parent, *i32);
    } else if (const auto* i16 = value.as<std::int16_t>()) {
        append_integer_element(parent, *i16);
    } else if (const auto* i64 = value.as<std::int64_t>()) {
        if (*i64 < INT32_MIN || *i64 > INT32_MAX) {
            engine::log::error("The integer " + format_plist_integer(*i64) +
                               " does not fit in 32 bits and cannot be saved");
            return false;
        }
        append_integer_element(parent, *i64);
    } else if (const auto* f32 = value.as<float>()) {
        append_text_element(parent, "real", format_plist_real(*f32));
    } else if (const auto* f64 = value.as<double>()) {
        if (std::isfinite(*f64) && std::fabs(*f64) > static_cast<double>(FLT_MAX)) {
            engine::log::error("The real " + format_plist_real(*f64) + " is too large for 32 bits and cannot be saved");
            return false;
        }
        append_text_element(parent, "real", format_plist_real(*f64));
    } else if (const auto* date = value.as<PListDate>()) {
        const auto written = format_plist_date(*date);
        if (!written) {
            engine::log::error("A date outside the years 1 to 9999 cannot be saved");
            return false;
        }
        append_text_element(parent, "date", *written);
    } else if (const auto* flag = value.as<bool>()) {
        append_empty_element(parent, *flag ? "true" : "false");
    } else if (const auto* dict = value.as<PListDict>()) {
        return SaveDictToPlistNode(parent, *dict);
    } else if (const auto* list = value.as<PListList>()) {
        return SaveArrayToPlistNode(parent, *list);
    } else if (value.is_none()) {
        engine::log::error("A value that is none cannot be saved");
        return false;
    } else {
        append_text_element(parent, "data", value.text_form());
    }
    return true;
}
