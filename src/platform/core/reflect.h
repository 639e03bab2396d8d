// The reflection registry: every component type registers its fields and its methods
// callable by name. The scene loader, the simulator's dumps, template copies, delayed calls
// by name, animation events and UI bindings all go through it.
//
//   class Cup : public Behaviour {
//     PT_COMPONENT(Cup, Behaviour)
//     float volume = 1;  void Fill();
//   };
//   PT_REFLECT(Cup) { t.Field("volume", &Cup::volume); t.Method("Fill", &Cup::Fill); }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pt {

class Component;
class SceneObject;
struct TypeInfo;

enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Enum, LayerMask,
  ObjectRef,     // Ref<SceneObject>
  ComponentRef,  // Ref<T>, T a component type (refType)
  AssetRef,      // std::shared_ptr<T>, T an asset type (assetKind)
};
std::string_view FieldKindName(FieldKind kind);

/// Names of an enumeration's values, for scene files and dumps.
struct EnumNames {
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const;
  bool ValueOf(std::string_view name, int& out) const;
};

/// One registered field. `address` gives the field inside a component; for arrays it is
/// the std::vector, and the array operations reach its elements. The element operations
/// read and write enum, component and asset elements without knowing their C++ type.
struct FieldInfo {
  std::string name;
  FieldKind kind{};
  bool isArray = false;
  const TypeInfo* refType = nullptr;  // ComponentRef: the referenced type
  AssetKind assetKind{};              // AssetRef
  size_t maxItems = 0;                // arrays: the most elements a scene file may give; 0 = any
  // Int and Float: the values a scene file may give (a count that sizes a buffer, a size
  // that divides); a value outside is refused with the field named.
  bool hasRange = false;
  bool aboveMin = false;  // min itself is refused (a size that must be positive)
  double minValue = 0, maxValue = 0;
  std::shared_ptr<const EnumNames> enumNames;  // Enum: optional names

  std::function<void*(Component&)> address;
  void (*copy)(void* dst, const void* src) = nullptr;  // whole field

  size_t (*arraySize)(const void* vec) = nullptr;
  void (*arrayResize)(void* vec, size_t n) = nullptr;
  void* (*arrayAt)(void* vec, size_t i) = nullptr;

  int (*getEnum)(const void* elem) = nullptr;
  void (*setEnum)(void* elem, int v) = nullptr;
  Component* (*getComponent)(const void* elem) = nullptr;
  bool (*setComponent)(void* elem, Component* c) = nullptr;  // false: wrong type
  std::shared_ptr<Asset> (*getAsset)(const void* elem) = nullptr;
  bool (*setAsset)(void* elem, std::shared_ptr<Asset> a) = nullptr;  // false: wrong type

  void* At(Component& c) const { return address(c); }
};

/// Argument of a method called by name.
enum class ArgKind { None, Int, Float, String, Object };
struct MethodArg {
  int i = 0;
  float f = 0;
  std::string s;
  SceneObject* object = nullptr;
};
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> invoke;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;                       // own fields, registration order
  std::vector<MethodInfo> methods;
  /// A behaviour type that overrides OnTriggerStay (itself or a base below Behaviour): the
  /// physics step reports trigger contacts only to objects that have one.
  bool listensToTriggerStay = false;
  /// A behaviour type that overrides OnFrame (itself or a base below Behaviour): only these
  /// are called each frame. True for types that cannot tell.
  bool runsEachFrame = true;

  bool IsA(const TypeInfo& other) const;
  /// Fields of the base types first, then this type's own.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
};

/// Process-wide values (static fields, state records) registered under "Type.field" so
/// that the simulator can print and set them. `address` ignores its argument.
struct StaticFieldInfo {
  std::string name;
  FieldInfo field;
  void* address = nullptr;
  /// For a value that lives in the current scene's object: where it is now, or nullptr
  /// when there is none. Empty for plain statics, which live at `address`.
  std::function<void*()> locate;
  /// Runs after the simulator has set the value (so its owner can act on it).
  std::function<void()> changed;

  /// Where the value is now; nullptr when its owner is not in the scene.
  void* Where() const { return locate ? locate() : address; }
};

/// All registered component types, by name, and the registered static values.
namespace registry {
void Add(const TypeInfo* type);
const TypeInfo* Find(std::string_view name);
const std::vector<const TypeInfo*>& All();
void AddStatic(StaticFieldInfo info);
const StaticFieldInfo* FindStatic(std::string_view name);
const std::vector<StaticFieldInfo>& Statics();
}  // namespace registry

template <class V>
bool RegisterStatic(std::string name, V* value);
/// Registers a value owned by an object of the scene (a field of a one-per-scene
/// behaviour): `locate` finds it, `changed` runs after the simulator set it.
template <class V>
bool RegisterSceneValue(std::string name, std::function<V*()> locate,
                        std::function<void()> changed = {});

// ---- field type deduction ----

template <class T>
struct FieldTraits {
  static constexpr bool kSupported = false;
};
#define PT_SIMPLE_FIELD(T, K)                    \
  template <>                                    \
  struct FieldTraits<T> {                        \
    static constexpr bool kSupported = true;     \
    static constexpr FieldKind kKind = FieldKind::K; \
  };
PT_SIMPLE_FIELD(bool, Bool)
PT_SIMPLE_FIELD(int, Int)
PT_SIMPLE_FIELD(float, Float)
PT_SIMPLE_FIELD(std::string, String)
PT_SIMPLE_FIELD(Vec2, Vec2)
PT_SIMPLE_FIELD(Vec3, Vec3)
PT_SIMPLE_FIELD(Quat, Quat)
PT_SIMPLE_FIELD(Color, Color)
PT_SIMPLE_FIELD(LayerMask, LayerMask)
#undef PT_SIMPLE_FIELD

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Elem = T;
};

template <class E>
void FillElementOps(FieldInfo& f);
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// Registers a field. `names` gives an enum field's value names, in value order from 0.
  template <class M>
  TypeBuilder& Field(std::string name, M C::*member, std::vector<std::string> names = {}) {
    FieldInfo f;
    f.name = std::move(name);
    f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
    f.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (detail::IsVector<M>::value && !std::is_same_v<M, std::string>) {
      using E = typename detail::IsVector<M>::Elem;
      f.isArray = true;
      f.arraySize = [](const void* v) { return static_cast<const M*>(v)->size(); };
      f.arrayResize = [](void* v, size_t n) { static_cast<M*>(v)->resize(n); };
      f.arrayAt = [](void* v, size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
      detail::FillElementOps<E>(f);
    } else {
      detail::FillElementOps<M>(f);
    }
    if (!names.empty()) {
      auto en = std::make_shared<EnumNames>();
      for (size_t i = 0; i < names.size(); ++i)
        en->values.emplace_back(names[i], static_cast<int>(i));
      f.enumNames = std::move(en);
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// Limits the array field registered last to `n` elements: a scene file that gives more
  /// is refused with the field named.
  TypeBuilder& MaxItems(size_t n) {
    info_.fields.back().maxItems = n;
    return *this;
  }

  /// Limits the number field registered last to [lo, hi] in scene files.
  TypeBuilder& Range(double lo, double hi) {
    FieldInfo& f = info_.fields.back();
    f.hasRange = true;
    f.aboveMin = false;
    f.minValue = lo, f.maxValue = hi;
    return *this;
  }
  /// Limits the number field registered last to (0, hi] in scene files.
  TypeBuilder& Positive(double hi) {
    Range(0, hi);
    info_.fields.back().aboveMin = true;
    return *this;
  }

  /// Registers a static (process-wide) value of this type as "<Type>.<name>".
  template <class V>
  TypeBuilder& Static(const std::string& name, V* value) {
    RegisterStatic(info_.name + "." + name, value);
    return *this;
  }

  /// Registers a method callable by name: no argument, or one int, float, string or
  /// scene-object argument.
  template <class R>
  TypeBuilder& Method(std::string name, R (C::*fn)()) {
    return Add(std::move(name), ArgKind::None,
               [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); });
  }
  template <class R, class A>
  TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
    using P = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<P, int>) {
      return Add(std::move(name), ArgKind::Int,
                 [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(a.i); });
    } else if constexpr (std::is_same_v<P, float>) {
      return Add(std::move(name), ArgKind::Float,
                 [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(a.f); });
    } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
      return Add(std::move(name), ArgKind::String,
                 [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(a.s); });
    } else {
      static_assert(std::is_same_v<P, SceneObject*>, "unsupported method argument type");
      return Add(std::move(name), ArgKind::Object, [fn](Component& c, const MethodArg& a) {
        (static_cast<C&>(c).*fn)(a.object);
      });
    }
  }

  static const TypeInfo* Build(const char* name, const TypeInfo* base,
                               void (*reflect)(TypeBuilder<C>&)) {
    auto* info = new TypeInfo;  // lives for the whole run, like the type itself
    info->name = name;
    info->base = base;
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
      info->create = [] { return std::unique_ptr<Component>(new C()); };
    if constexpr (requires { C::PtListensToTriggerStay(); })
      info->listensToTriggerStay = C::PtListensToTriggerStay();
    if constexpr (requires { C::PtRunsEachFrame(); }) info->runsEachFrame = C::PtRunsEachFrame();
    TypeBuilder<C> b(*info);
    reflect(b);
    registry::Add(info);
    return info;
  }

 private:
  TypeBuilder& Add(std::string name, ArgKind k,
                   std::function<void(Component&, const MethodArg&)> fn) {
    info_.methods.push_back({std::move(name), k, std::move(fn)});
    return *this;
  }
  TypeInfo& info_;
};

namespace detail {
template <class E>
void FillElementOps(FieldInfo& f) {
  if constexpr (FieldTraits<E>::kSupported) {
    f.kind = FieldTraits<E>::kKind;
  } else if constexpr (std::is_enum_v<E>) {
    f.kind = FieldKind::Enum;
    f.getEnum = [](const void* e) { return static_cast<int>(*static_cast<const E*>(e)); };
    f.setEnum = [](void* e, int v) { *static_cast<E*>(e) = static_cast<E>(v); };
  } else if constexpr (IsRef<E>::value) {
    using T = typename IsRef<E>::Target;
    if constexpr (std::is_same_v<T, SceneObject>) {
      f.kind = FieldKind::ObjectRef;
    } else {
      f.kind = FieldKind::ComponentRef;
      f.refType = &T::StaticType();
      f.getComponent = [](const void* e) -> Component* { return static_cast<const E*>(e)->get(); };
      f.setComponent = [](void* e, Component* c) {
        T* t = dynamic_cast<T*>(c);
        if (c && !t) return false;
        *static_cast<E*>(e) = Ref<T>(t);
        return true;
      };
    }
  } else if constexpr (IsSharedPtr<E>::value) {
    using T = typename IsSharedPtr<E>::Target;
    static_assert(std::is_base_of_v<Asset, T>, "shared_ptr fields must hold assets");
    f.kind = FieldKind::AssetRef;
    f.assetKind = T::kKind;
    f.getAsset = [](const void* e) -> std::shared_ptr<Asset> { return *static_cast<const E*>(e); };
    f.setAsset = [](void* e, std::shared_ptr<Asset> a) {
      auto t = std::dynamic_pointer_cast<T>(a);
      if (a && !t) return false;
      *static_cast<E*>(e) = std::move(t);
      return true;
    };
  } else {
    static_assert(sizeof(E) == 0, "unsupported field type");
  }
}
}  // namespace detail

/// Registers a process-wide value under `name` (e.g. "GameManager.ForUI").
template <class V>
bool RegisterStatic(std::string name, V* value) {
  StaticFieldInfo info;
  info.name = std::move(name);
  info.address = value;
  info.field.name = info.name;
  info.field.address = [value](Component&) -> void* { return value; };
  info.field.copy = [](void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); };
  detail::FillElementOps<V>(info.field);
  registry::AddStatic(std::move(info));
  return true;
}

template <class V>
bool RegisterSceneValue(std::string name, std::function<V*()> locate,
                        std::function<void()> changed) {
  StaticFieldInfo info;
  info.name = std::move(name);
  info.locate = [locate] { return static_cast<void*>(locate()); };
  info.changed = std::move(changed);
  info.field.name = info.name;
  info.field.address = [locate](Component&) -> void* { return locate(); };
  info.field.copy = [](void* d, const void* s) { *static_cast<V*>(d) = *static_cast<const V*>(s); };
  detail::FillElementOps<V>(info.field);
  registry::AddStatic(std::move(info));
  return true;
}

}  // namespace pt

/// Inside a component class: declares its type information. Leaves the class public.
#define PT_COMPONENT(Class, Base)                                                    \
 public:                                                                             \
  using Super = Base;                                                                \
  static const ::pt::TypeInfo& StaticType();                                         \
  const ::pt::TypeInfo& Type() const override { return StaticType(); }               \
  static void Reflect(::pt::TypeBuilder<Class>& t);                                  \
  /* Whether a class from Behaviour down to this one overrides OnTriggerStay: the */ \
  /* member pointer then has that class's type (asked here, where it is visible). */ \
  template <class PtSelf = Class>                                                    \
  static constexpr bool PtListensToTriggerStay() {                                   \
    if constexpr (requires { &PtSelf::OnTriggerStay; })                              \
      return !std::is_same_v<decltype(&PtSelf::OnTriggerStay),                       \
                             void (::pt::Behaviour::*)(::pt::Collider&)>;            \
    else                                                                             \
      return false;                                                                  \
  }                                                                                  \
  /* The same for OnFrame: a behaviour that never overrides it is not called. */     \
  template <class PtSelf = Class>                                                    \
  static constexpr bool PtRunsEachFrame() {                                          \
    if constexpr (requires { &PtSelf::OnFrame; })                                    \
      return !std::is_same_v<decltype(&PtSelf::OnFrame), void (::pt::Behaviour::*)()>; \
    else                                                                             \
      return false;                                                                  \
  }                                                                                  \
                                                                                     \
 public:

/// In the component's .cpp (same namespace as the class): registers the type and opens
/// the body that declares its fields and methods through `t` (private members included).
#define PT_REFLECT(Class)                                                                \
  const ::pt::TypeInfo& Class::StaticType() {                                            \
    static const ::pt::TypeInfo* info =                                                  \
        ::pt::TypeBuilder<Class>::Build(#Class, &Super::StaticType(), &Class::Reflect);  \
    return *info;                                                                        \
  }                                                                                      \
  [[maybe_unused]] static const bool ptRegistered_##Class = (Class::StaticType(), true); \
  void Class::Reflect([[maybe_unused]] ::pt::TypeBuilder<Class>& t)
