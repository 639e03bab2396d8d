/*
 * Builds a JSON picture of a scene object. DumpObject gathers the object's own state and its local
 * and world pose, then goes through the components once, filling the component list and the
 * renderer list together. Field values come from EncodeField, which rounds floats with the same
 * RoundForDump as the poses here.
 */
#include "platform/scenes/dump.h"

#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/field_values.h"

namespace pt {

using nlohmann::json;

namespace {
json Vec(Vec3 v) {
  return json::array({RoundForDump(v.x), RoundForDump(v.y), RoundForDump(v.z)});
}

json Pose(Vec3 position, Quat rotation, Vec3 scale) {
  // The rotation is written as Euler degrees, three numbers, a form that ReadRotation accepts
  // back.
  return {{"position", Vec(position)},
          {"rotation", Vec(rotation.EulerAngles())},
          {"scale", Vec(scale)}};
}
}  // namespace

json DumpObject(SceneObject& object, bool withChildren) {
  Transform& t = object.transform();
  json out;
  out["path"] = ObjectPath(object);
  out["name"] = object.name;
  out["parent"] = t.parent() ? json(ObjectPath(t.parent()->sceneObject())) : json(nullptr);
  out["active"] = object.activeSelf();
  out["activeInHierarchy"] = object.activeInHierarchy();
  out["tag"] = object.tag;
  std::string_view layer = LayerName(object.layer);
  // An unnamed layer 9 comes out as the number 9, a named one as its name.
  out["layer"] = layer.empty() ? json(object.layer) : json(std::string(layer));
  out["local"] = Pose(t.localPosition(), t.localRotation(), t.localScale());
  out["world"] = Pose(t.position(), t.rotation(), t.lossyScale());

  json renderers = json::array();
  json components = json::array();
  for (auto& c : object.components()) {
    if (c.get() == &t) continue;
    const TypeInfo& type = c->Type();
    json fields = json::object();
    for (const FieldInfo* f : type.AllFields()) fields[f->name] = EncodeField(*f, *c);
    json entry = {{"type", type.name}, {"fields", fields}};
    // Run-time state that no field holds, for checks of what a switch or a toy did.
    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) entry["playing"] = ps->isPlaying();
    components.push_back(std::move(entry));
    // A renderer appears in both lists: its fields above, its sorting values here.
    if (auto* r = dynamic_cast<Renderer*>(c.get()))
      renderers.push_back({{"type", type.name},
                           {"sortingLayer", r->sortingLayerName},
                           {"sortingOrder", r->sortingOrder}});
  }
  out["renderers"] = std::move(renderers);
  out["components"] = std::move(components);
  if (withChildren) {
    json children = json::array();
    // Each child is dumped with its own children, so the recursion covers the whole subtree.
    for (Transform* child : t.children())
      children.push_back(DumpObject(child->sceneObject(), true));
    out["children"] = std::move(children);
  }
  return out;
}

}  // namespace pt
