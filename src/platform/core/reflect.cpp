/*
 * Looks up fields, methods and enum names, and keeps the process-wide registry of types and static
 * values. Field and method searches climb from a type through its bases, so the most derived entry
 * of a name wins. PT_REFLECT registers types during static initialisation, and a base registers
 * before its derived type because its StaticType() is evaluated first.
 */
#include "platform/core/reflect.h"

#include <map>

namespace pt {

std::string_view FieldKindName(FieldKind k) {
  switch (k) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "vector2";
    case FieldKind::Vec3: return "vector3";
    case FieldKind::Quat: return "quaternion";
    case FieldKind::Color: return "colour";
    case FieldKind::Enum: return "enum";
    case FieldKind::LayerMask: return "layer mask";
    case FieldKind::ObjectRef: return "object reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::AssetRef: return "asset reference";
  }
  return "?";
}

std::string_view AssetKindName(AssetKind k) {
  switch (k) {
    case AssetKind::Sprite: return "sprite";
    case AssetKind::AudioClip: return "audio clip";
    case AssetKind::AnimationClip: return "animation clip";
    case AssetKind::AnimatorController: return "animator controller";
    case AssetKind::Font: return "font";
  }
  return "?";
}

const std::string* EnumNames::NameOf(int v) const {
  for (auto& [n, x] : values)
    if (x == v) return &n;
  return nullptr;
}
bool EnumNames::ValueOf(std::string_view name, int& out) const {
  for (auto& [n, x] : values)
    if (n == name) {
      out = x;
      return true;
    }
  return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Compares addresses, which works because StaticType() builds one TypeInfo per type.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  // The recursion puts the root type's fields first; unlike in FindField, a base field hidden by a
  // derived one of the same name stays in the list. The pointers lead into the fields vectors, so
  // they hold only while no field is added.
  if (base) out = base->AllFields();
  for (auto& f : fields) out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

namespace registry {
namespace {
struct Store {
  std::map<std::string, const TypeInfo*, std::less<>> byName;
  std::vector<const TypeInfo*> all;
  std::vector<StaticFieldInfo> statics;
};
Store& S() {
  // Built on first use, since registrations in other source files may run before this file's own
  // statics are set up.
  static Store s;
  return s;
}
}  // namespace
void Add(const TypeInfo* type) {
  // The first type of a name wins; a later one enters neither container.
  if (S().byName.emplace(type->name, type).second) S().all.push_back(type);
}
const TypeInfo* Find(std::string_view name) {
  auto it = S().byName.find(name);
  return it == S().byName.end() ? nullptr : it->second;
}
const std::vector<const TypeInfo*>& All() { return S().all; }
void AddStatic(StaticFieldInfo info) {
  for (auto& s : S().statics)
    if (s.name == info.name) {
      s = std::move(info);
      return;
    }
  // May reallocate, so pointers from FindStatic must not be kept across registrations.
  S().statics.push_back(std::move(info));
}
const StaticFieldInfo* FindStatic(std::string_view name) {
  for (auto& s : S().statics)
    if (s.name == name) return &s;
  return nullptr;
}
const std::vector<StaticFieldInfo>& Statics() { return S().statics; }
}  // namespace registry

}  // namespace pt
