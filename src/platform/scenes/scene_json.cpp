/*
 * Turns JSON text into a document through one template, Parse, which serves both the sorted and
 * the order-keeping document type. Parse hands the text to the library's SAX parser, which calls
 * back into StrictJson, and that grows the caller's document in place. A callback that returns
 * false stops the parse, and the reason left in `error` goes back to the caller. A failed parse
 * leaves a null document, not half of one.
 */
#include "platform/scenes/scene_json.h"

#include <vector>

namespace pt {

using nlohmann::json;

namespace {

// Builds the document as json::parse does, and refuses what parse would accept silently: a
// key written twice in one object (the later value would win unnoticed:
// {"objects": [...], "objects": []} is an empty scene) and nesting deeper than
// kMaxJsonDepth (which no scene needs, and which would make every later walk deep).
template <class J>
class StrictJson {
 public:
  using json = J;
  using number_integer_t = typename json::number_integer_t;
  using number_unsigned_t = typename json::number_unsigned_t;
  using number_float_t = typename json::number_float_t;
  using string_t = typename json::string_t;
  using binary_t = typename json::binary_t;

  StrictJson(json& root, size_t maxDepth) : root_(root), maxDepth_(maxDepth) {}
  std::string error;

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
  bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(binary_t& v) { return Put(json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // The parser reports a key before its value, so the key waits in the frame until Put stores the
  // value under it.
  bool key(string_t& k) {
    Frame& f = stack_.back();
    if (f.node->contains(k)) {
      error = "duplicate key \"" + k + "\" in " + Where() + " (a key may appear once in an object)";
      return false;
    }
    f.key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    std::string what = e.what();
    if (size_t p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
      what = what.substr(p + 2);
    error = what;
    return false;
  }

 private:
  // One open array or object, the innermost last on the stack. `node` stays valid because only the
  // innermost container grows: an outer one gets its next element after the inner one has closed.
  struct Frame {
    json* node;
    std::string key;  // the key whose value comes next, in an object
  };

  // Stores a value as the root, at the end of the open array, or under the waiting key of the open
  // object. The result is its address in the tree, which Open keeps as the new frame's node.
  json* Put(json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = stack_.back();
    if (f.node->is_array()) {
      f.node->push_back(std::move(v));
      return &f.node->back();
    }
    return &((*f.node)[f.key] = std::move(v));
  }
  bool Open(json v) {
    // With a limit of 256, the 256th nested container still opens and the 257th is refused.
    if (stack_.size() >= maxDepth_) {
      error = "arrays and objects nest deeper than " + std::to_string(maxDepth_) + " levels";
      return false;
    }
    json* node = Put(std::move(v));
    stack_.push_back({node, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }
  // Where the current object lies: "the top level", "objects[3].components[0]".
  std::string Where() const {
    // The innermost frame is skipped, since the frames around it hold its position. A repeated key
    // in the first object of {"objects": [{...}]} gives "objects", then "[0]".
    std::string w;
    for (size_t i = 0; i + 1 < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      if (f.node->is_array())
        w += "[" + std::to_string(f.node->size() - 1) + "]";
      else
        w += (w.empty() ? "" : ".") + f.key;
    }
    return w.empty() ? "the top level" : w;
  }

  json& root_;
  size_t maxDepth_;
  std::vector<Frame> stack_;
};

template <class J>
bool Parse(const std::string& text, J& out, std::string& reason, StrictJsonOptions options) {
  StrictJson<J> sax(out, options.maxDepth);
  bool ok = false;
  try {
    // The `true` asks for the end of the text after the document, so trailing content is an error.
    ok = J::sax_parse(text, &sax, J::input_format_t::json, true, options.comments);
  } catch (const nlohmann::json::exception& e) {
    sax.error = e.what();
  }
  if (ok) return true;
  out = J();
  reason = sax.error.empty() ? std::string("cannot be parsed") : sax.error;
  return false;
}

}  // namespace

bool ParseStrictJson(const std::string& text, json& out, std::string& reason,
                     StrictJsonOptions options) {
  return Parse(text, out, reason, options);
}

bool ParseStrictJson(const std::string& text, nlohmann::ordered_json& out, std::string& reason,
                     StrictJsonOptions options) {
  return Parse(text, out, reason, options);
}

bool ParseSceneJson(const std::string& text, json& out, std::string& error) {
  if (Parse(text, out, error, {})) return true;
  error = "not valid JSON: " + error;
  return false;
}

}  // namespace pt
