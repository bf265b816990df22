/*
 * Builds node trees from JSON, caches them by path as prototypes, and copies them into the scene.
 * load() reads the text and parse() checks it, then buildNode() makes the tree, calling load()
 * again for embedded templates. References between nodes wait in ctx.deferred until the tree is
 * complete. Instances come from copyWithRefs(), which copies first and remaps references
 * afterwards, and place() then hands the copy to the current scene.
 */
#include "engine/resources/Template.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/resources/LoadWatch.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using nlohmann::json;

// Owns the loaded templates. A null entry stands for a path that is missing, invalid or still
// being parsed.
std::map<std::string, std::unique_ptr<Template>>& cache() {
  static std::map<std::string, std::unique_ptr<Template>> c;
  return c;
}

// Carries the log text for a bad node. buildNode() catches it around each child and parse()
// catches it for the root, so where it is caught decides how much is dropped.
struct ParseError {
  std::string text;
};

// Copies a tree (nodes, authored fields); fills `table` with old -> new.
Node* copyTree(const Node* src, RemapTable& table) {
  Node* n = new Node(src->name());
  table[src] = n;
  n->setTag(src->tag());
  n->setLayer(src->layer());
  n->setActive(src->activeSelf());
  n->setLocalPosition(src->localPosition());
  n->setLocalEuler(src->localEuler());
  n->setLocalScale(src->localScale());
  for (auto& c : src->components()) {
    const ComponentType* type = ComponentType::typeOf(*c);
    if (!type) continue;  // not a registered class: not authored content
    auto copy = type->create();
    for (auto& f : type->fields()) f.copy(*c, *copy);
    copy->setEnabled(c->enabled());
    // Components go into the table as well as nodes, so a field that refers to a component can be
    // pointed at its copy.
    table[c.get()] = copy.get();
    n->attach(std::move(copy));
  }
  for (Node* ch : src->children()) copyTree(ch, table)->setParent(n, false);
  return n;
}

// A second pass, because a field may refer to a node that is copied later; the table is complete
// only after the whole tree has been walked.
void remapTree(Node* n, const RemapTable& table) {
  for (auto& c : n->components()) {
    const ComponentType* type = ComponentType::typeOf(*c);
    if (type)
      for (auto& f : type->fields()) f.remap(*c, table);
  }
  for (Node* ch : n->children()) remapTree(ch, table);
}

Node* copyWithRefs(const Node* src) {
  RemapTable table;
  Node* copy = copyTree(src, table);
  remapTree(copy, table);
  return copy;
}

bool saneNumber(const json& j) {
  return j.is_number() && std::abs(j.get<double>()) <= limits::kMaxTemplateCoordinate;
}

// `fill` selects the shorthand rules. With 0 (rotation) a single number goes to z alone, so 90
// gives {0, 0, 90}, and a two-item list sets z to 0. With 1 a single number fills all three, so 2
// gives {2, 2, 2}, and a two-item list keeps the z already in `v`.
bool readVec3(const json& j, Vec3& v, float fill) {
  if (j.is_number()) {
    if (!saneNumber(j)) return false;
    float f = j.get<float>();
    v = {fill == 0 ? 0 : f, fill == 0 ? 0 : f, f};
    return true;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  for (auto& x : j)
    if (!saneNumber(x)) return false;
  v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : (fill == 0 ? 0 : v.z)};
  return true;
}

// Keys that are absent leave the node as it is, which lets an embedded template keep its own
// values wherever the embedding node says nothing.
void applyNodeFields(Node* n, const json& j, const std::string& where) {
  if (j.contains("name")) {
    if (!j["name"].is_string()) throw ParseError{where + ": \"name\" must be a string"};
    n->setName(j["name"].get<std::string>());
  }
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) throw ParseError{where + ": \"tag\" must be a string"};
    n->setTag(j["tag"].get<std::string>());
  }
  if (j.contains("layer")) {
    auto& l = j["layer"];
    // Stays -1 for a value that is neither a string nor an integer, so the range check below
    // refuses that too.
    int layer = -1;
    if (l.is_string()) layer = Layers::nameToLayer(l.get<std::string>());
    if (l.is_number_integer()) layer = l.get<int>();
    if (layer < 0 || layer >= Layers::kCount) throw ParseError{where + ": unknown layer " + describeJson(l)};
    n->setLayer(layer);
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) throw ParseError{where + ": \"active\" must be true or false"};
    n->setActive(j["active"].get<bool>());
  }
  if (j.contains("position")) {
    Vec3 p = n->localPosition();
    if (!readVec3(j["position"], p, 1)) throw ParseError{where + ": \"position\" must be [x, y] or [x, y, z]"};
    // readVec3() accepts a lone number, which makes sense for a scale but not for a position, so
    // it is turned down here.
    if (j["position"].is_number()) throw ParseError{where + ": \"position\" must be a list"};
    n->setLocalPosition(p);
  }
  if (j.contains("rotation")) {
    Vec3 e = n->localEuler();
    if (!readVec3(j["rotation"], e, 0)) throw ParseError{where + ": \"rotation\" must be a number or [x, y, z]"};
    n->setLocalEuler(e);
  }
  if (j.contains("scale")) {
    Vec3 s = n->localScale();
    if (!readVec3(j["scale"], s, 1)) throw ParseError{where + ": \"scale\" must be a number or [x, y, z]"};
    n->setLocalScale(s);
  }
}

// Each component is attached only after its fields have been read, so one with a bad field never
// reaches the node. On an embedded template these come after the components it already has.
void addComponents(Node* n, const json& list, FieldReadContext& ctx, const std::string& where) {
  if (!list.is_array()) throw ParseError{where + ": \"components\" must be a list"};
  for (size_t i = 0; i < list.size(); ++i) {
    const json& cj = list[i];
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      throw ParseError{where + ": components[" + std::to_string(i) + "] needs a \"type\""};
    std::string typeName = cj["type"].get<std::string>();
    const ComponentType* type = ComponentType::find(typeName);
    if (!type) throw ParseError{where + ": unknown component type '" + typeName + "'"};
    auto comp = type->create();
    for (auto& [key, value] : cj.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) throw ParseError{where + ": " + typeName + ".enabled must be true or false"};
        comp->setEnabled(value.get<bool>());
        continue;
      }
      const ComponentType::Field* f = type->field(key);
      if (!f) throw ParseError{where + ": " + typeName + " has no field '" + key + "'"};
      std::string err;
      // The reader gets ctx as well, since a reference may have to wait in ctx.deferred until the
      // tree exists.
      if (!f->read(*comp, value, ctx, err)) throw ParseError{where + ": " + typeName + "." + key + ": " + err};
    }
    n->attach(std::move(comp));
  }
}

// "set": {"Type": {"field": value}} on an embedded template: overrides fields of the
// first component of each named type on the embedded root.
void setEmbeddedFields(Node* n, const json& set, FieldReadContext& ctx, const std::string& where) {
  if (!set.is_object()) throw ParseError{where + ": \"set\" must be an object of component types"};
  for (auto& [typeName, fields] : set.items()) {
    const ComponentType* type = ComponentType::find(typeName);
    Component* target = nullptr;
    for (auto& c : n->components())
      if (ComponentType::typeOf(*c) == type) {
        target = c.get();
        break;
      }
    // Tests `type` too: find() gives null for an unknown name, and an unregistered component also
    // has a null type, so the loop could match the two.
    if (!type || !target) throw ParseError{where + ": \"set\" names '" + typeName + "', which the root does not carry"};
    if (!fields.is_object()) throw ParseError{where + ": \"set\"." + typeName + " must be an object"};
    for (auto& [key, value] : fields.items()) {
      const ComponentType::Field* f = type->field(key);
      if (!f) throw ParseError{where + ": " + typeName + " has no field '" + key + "'"};
      std::string err;
      if (!f->read(*target, value, ctx, err)) throw ParseError{where + ": " + typeName + "." + key + ": " + err};
    }
  }
}

Node* buildNode(const json& j, FieldReadContext& ctx, const std::string& where, int depth) {
  if (!j.is_object()) throw ParseError{where + ": a node must be a JSON object"};
  // The root has depth 0, so level 64 is still accepted and 65 is refused. An embedded template is
  // parsed on its own and counts from 0 again.
  if (depth > 64) throw ParseError{where + ": nodes nested too deeply"};
  Node* n = nullptr;
  if (j.contains("template")) {
    if (!j["template"].is_string()) throw ParseError{where + ": \"template\" must be a path"};
    std::string path = j["template"].get<std::string>();
    const Template* t = Template::load(path);
    if (!t) throw ParseError{where + ": template '" + path + "' is missing or invalid"};
    n = copyWithRefs(t->prototype());
    // Runs before "components" is read, so "set" reaches only components that came with the
    // embedded template.
    if (j.contains("set")) setEmbeddedFields(n, j["set"], ctx, where);
  } else {
    // A name that is not a string gets the fallback here and is then refused by applyNodeFields().
    auto name = j.find("name");
    n = new Node(name != j.end() && name->is_string() ? name->get<std::string>() : std::string("Node"));
  }
  try {
    applyNodeFields(n, j, where);
    std::string here = where + "/" + n->name();
    if (j.contains("components")) {
      // Paths inside this node's components resolve from the template root.
      addComponents(n, j["components"], ctx, here);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) throw ParseError{here + ": \"children\" must be a list"};
      // A broken child is left out with its subtree; the rest of the template stands.
      const json& children = j["children"];
      for (size_t k = 0; k < children.size(); ++k) {
        // Remembers how many resolvers were waiting before this child. If 3 were waiting and the
        // child adds 2 before it fails, the list is cut back to 3.
        const size_t resolvers = ctx.deferred.size();
        try {
          buildNode(children[k], ctx, here, depth + 1)->setParent(n, false);
        } catch (const ParseError& e) {
          ctx.deferred.resize(resolvers);  // they point into the dropped subtree
          logError("%s; children[%zu] of %s is left out", e.text.c_str(), k, here.c_str());
        }
      }
    }
  } catch (const json::exception& e) {
    delete n;
    // Rethrown as ParseError because the loop over children catches only that type; a JSON error
    // in a child then costs that child, not the whole template.
    throw ParseError{where + ": " + e.what()};
  } catch (...) {
    delete n;
    throw;
  }
  return n;
}

}  // namespace

Template::~Template() { delete root_; }

std::unique_ptr<Template> Template::parse(const std::string& text, const std::string& file) {
  std::string tooBig;
  if (!checkJsonText(text, limits::kMaxTemplateBytes, tooBig)) {
    logError("%s: %s; not loaded", file.c_str(), tooBig.c_str());
    return nullptr;
  }
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    logError("%s: not valid JSON", file.c_str());
    return nullptr;
  }
  FieldReadContext ctx;
  ctx.file = file;
  Node* root = nullptr;
  try {
    root = buildNode(j, ctx, file, 0);
    ctx.root = root;
    // Runs once every node exists, so a reference may name a node that comes later in the file. A
    // resolver that fails rejects the whole template, unlike a broken child.
    for (auto& resolve : ctx.deferred) {
      std::string err;
      if (!resolve(root, err)) throw ParseError{file + ": " + err};
    }
  } catch (const ParseError& e) {
    // Still null when buildNode() itself threw, and deleting null does nothing; it is set when a
    // resolver failed.
    delete root;
    logError("%s", e.text.c_str());
    return nullptr;
  } catch (const json::exception& e) {
    delete root;
    logError("%s: %s", file.c_str(), e.what());
    return nullptr;
  }
  std::unique_ptr<Template> t(new Template());
  t->path_ = file;
  t->root_ = root;
  return t;
}

const Template* Template::load(const std::string& path) {
  auto it = cache().find(path);
  if (it != cache().end()) return it->second.get();
  std::string text;
  if (!Resources::exists(path, ".json") || !Resources::readText(path, text)) {
    // Remembers the miss, so a file added later is not found until clearCache().
    cache()[path] = nullptr;
    return nullptr;
  }
  cache()[path] = nullptr;  // guards against a template embedding itself
  noteFirstLoad("template", path);
  auto t = parse(text, path);
  if (t) t->path_ = path;
  auto& slot = cache()[path];
  slot = std::move(t);
  return slot.get();
}

// Deletes the prototypes too, so pointers obtained from load() must not be used afterwards.
void Template::clearCache() { cache().clear(); }

static Node* place(Node* copy, Node* parent, Activation mode, const Vec2* pos, const float* rot) {
  // Set before adopt(), so the copy is already inactive when it joins the scene.
  if (mode == Activation::Inactive) copy->setActive(false);
  Scene::current().adopt(copy, parent, pos, rot);
  return copy;
}

Node* instantiate(const Template* t, Node* parent, Activation mode) {
  // Passes a null template through, so the result of load() can be given directly and a failed
  // load yields no node.
  if (!t) return nullptr;
  return place(copyWithRefs(t->prototype()), parent, mode, nullptr, nullptr);
}

Node* instantiate(const Template* t, Vec2 position, float rotation, Node* parent, Activation mode) {
  if (!t) return nullptr;
  return place(copyWithRefs(t->prototype()), parent, mode, &position, &rotation);
}

Node* cloneNode(const Node* source, Node* parent, Activation mode) {
  if (!source) return nullptr;
  Node* copy = copyWithRefs(source);
  // Taken from the source because the copy is placed under `parent`, which may differ from the
  // source's own parent.
  Vec2 pos = source->position2();
  float rot = source->rotation();
  return place(copy, parent, mode, &pos, &rot);
}

}  // namespace engine
