/*
 * Builds the read and copy functions for the declared fields of a component class and appends them
 * to its registry entry. The member's or getter's type selects the code: plain values go through
 * FieldCodec, resources load at once, and node paths are handed to the read context with a
 * callback that fills the slot later. Built-in copying assigns the value, with node references and
 * pointers looked up in the clone map first. The functions receive a plain Component and cast it
 * to C unchecked, so an entry must be used with components of its own type.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/FieldReadContext.h"

/// Declares the serialised fields of one registered component type:
///     registry.Register<Spinner>("Spinner").Field("speed", &Spinner::mSpeed).Field("hub", &Spinner::mHub);
/// The member's type picks the kind: int, float, bool, std::string, Vec2/3/4, Color,
/// Ref<SceneObject> or Ref<T> (a node path), std::shared_ptr<T> for a Resource type
/// (a resource path, loaded when the template is built), and std::vector of any of these.
/// Enumerations go through Enum() with their names. Property() and the accessor form of
/// Enum() reach a value through its getter and setter instead of the member itself.
template <class C> class ComponentTypeBuilder {
    // The value type a property's getter gives.
    template <class Get> using PropertyValue = std::remove_cvref_t<std::invoke_result_t<Get, const C&>>;

public:
    /// `generation` is the registry's count of changes, moved on by every field added.
    ComponentTypeBuilder(RegisteredComponent& entry, uint64_t& generation)
        : mEntry(&entry), mGeneration(&generation) {}

    template <class V, class Owner> ComponentTypeBuilder& Field(std::string name, V Owner::*member) {
        // Naming an inherited member gives a pointer whose Owner is the base that declares it, so
        // fields from parent classes are allowed.
        static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another class");
        RegisteredField field;
        field.name = std::move(name);
        field.read = MakeRead<V, Owner>(member);
        field.copy = [member](const Component& from, Component& to, const CloneMap& map) {
            Copy(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, map);
        };
        AddField(std::move(field));
        return *this;
    }

    /// A member of a kind the codec does not know, read by the caller's own reader.
    template <class V, class Owner>
    ComponentTypeBuilder&
    Field(std::string name, V Owner::*member,
          std::function<bool(const nlohmann::json&, V&, FieldReadContext&, std::string& error)> read) {
        static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another class");
        RegisteredField field;
        field.name = std::move(name);
        field.read = [member, read = std::move(read)](Component& c, const nlohmann::json& value,
                                                      FieldReadContext& context, std::string& error) {
            return read(value, static_cast<C&>(c).*member, context, error);
        };
        // Plain assignment, with the clone map left out: a Ref inside such a value would still
        // name the original's node, so a type that holds node references belongs in Custom.
        field.copy = [member](const Component& from, Component& to, const CloneMap&) {
            static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
        };
        AddField(std::move(field));
        return *this;
    }

    /// An enumeration written by name ("Loop"); a name not in the table is a bad value.
    template <class E, class Owner>
    ComponentTypeBuilder& Enum(std::string name, E Owner::*member,
                               std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_enum_v<E>);
        static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another class");
        RegisteredField field;
        field.name = std::move(name);
        field.read = [member, names = std::move(names)](Component& c, const nlohmann::json& value,
                                                        FieldReadContext&, std::string& error) {
            // Checked first because get_ref throws when the JSON value is of another type.
            if (!value.is_string()) return FieldCodec::Expected("a name", value, error);
            const std::string& text = value.get_ref<const std::string&>();
            // Names match exactly, case included, and the first of two equal names wins. With
            // "Once" as 0 and "Loop" as 1, "Loop" stores 1, while "loop" gives the error and
            // leaves the member as it was.
            for (const auto& [n, v] : names)
                if (n == text) {
                    static_cast<C&>(c).*member = v;
                    return true;
                }
            error = "\"" + text + "\" is not one of its names";
            return false;
        };
        field.copy = [member](const Component& from, Component& to, const CloneMap&) {
            static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
        };
        AddField(std::move(field));
        return *this;
    }

    /// A value reached through a getter and a setter, for state the component keeps private or
    /// must see change. Each accessor is a member function (`&Camera::depth`, `&Camera::setDepth`)
    /// or a callable taking `const C&` (getter) or `C&` and the value (setter). The getter's type
    /// picks the kind: anything Field takes, or a pointer `T*` read as a node path, the setter
    /// then getting the node's T (or null).
    template <class Get, class Set> ComponentTypeBuilder& Property(std::string name, Get get, Set set) {
        using V = PropertyValue<Get>;
        RegisteredField field;
        field.name = std::move(name);
        // A pointer is written as a node path and resolved through the context; other types are
        // read as a value on the spot.
        if constexpr (std::is_pointer_v<V>) {
            using T = std::remove_cv_t<std::remove_pointer_t<V>>;
            field.read = [set](Component& c, const nlohmann::json& value, FieldReadContext& context,
                               std::string& error) {
                // None goes through the setter at once, so it also replaces whatever the
                // component's constructor put there.
                if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
                    std::invoke(set, static_cast<C&>(c), static_cast<T*>(nullptr));
                    return true;
                }
                if (!value.is_string()) return FieldCodec::Expected("a node path", value, error);
                // True from here means the path was accepted, not that the node was found: the
                // callback reports a node without T when the path is resolved.
                context.DeferNodeReference(c, value.get<std::string>(),
                                           [set](Component& owner, SceneObject& node, std::string& err) {
                                               T* target = TargetOn<T>(node);
                                               if (!target) {
                                                   err = "node \"" + node.name() + "\" has no " +
                                                         DemangledTypeName(typeid(T));
                                                   return false;
                                               }
                                               std::invoke(set, static_cast<C&>(owner), target);
                                               return true;
                                           });
                return true;
            };
            field.copy = [get, set](const Component& from, Component& to, const CloneMap& map) {
                T* target = std::invoke(get, static_cast<const C&>(from));
                // Inside the cloned subtree the copy points at the copy, outside it stays.
                if (EngineObject* copy = target ? map.Find(target) : nullptr) target = dynamic_cast<T*>(copy);
                // Runs for null as well, so a copy whose default is not null ends up matching the
                // original.
                std::invoke(set, static_cast<C&>(to), target);
            };
        } else {
            static_assert(
                requires(const nlohmann::json& j, V& v, std::string& e) { FieldCodec::Read(j, v, e); },
                "no serialised kind for this property's type");
            field.read = [set](Component& c, const nlohmann::json& value, FieldReadContext&,
                               std::string& error) {
                // Read into a local first, so the setter is called once with a finished value and
                // not at all for a bad one.
                V v{};
                if (!FieldCodec::Read(value, v, error)) return false;
                std::invoke(set, static_cast<C&>(c), std::move(v));
                return true;
            };
            field.copy = [get, set](const Component& from, Component& to, const CloneMap&) {
                // The explicit V makes a separate value even when the getter returns a reference,
                // so the setter gets a temporary it may move from.
                std::invoke(set, static_cast<C&>(to), V(std::invoke(get, static_cast<const C&>(from))));
            };
        }
        AddField(std::move(field));
        return *this;
    }

    /// An enumeration by name, through a getter and a setter as Property takes them.
    template <class Get, class Set>
    ComponentTypeBuilder& Enum(std::string name, Get get, Set set,
                               std::vector<std::pair<std::string, PropertyValue<Get>>> names) {
        using E = PropertyValue<Get>;
        static_assert(std::is_enum_v<E>);
        RegisteredField field;
        field.name = std::move(name);
        field.read = [set, names = std::move(names)](Component& c, const nlohmann::json& value,
                                                     FieldReadContext&, std::string& error) {
            if (!value.is_string()) return FieldCodec::Expected("a name", value, error);
            const std::string& text = value.get_ref<const std::string&>();
            // Same matching as the member form, but the setter runs only on a match, so an unknown
            // name causes no change the component would notice.
            for (const auto& [n, v] : names)
                if (n == text) {
                    std::invoke(set, static_cast<C&>(c), v);
                    return true;
                }
            error = "\"" + text + "\" is not one of its names";
            return false;
        };
        field.copy = [get, set](const Component& from, Component& to, const CloneMap&) {
            std::invoke(set, static_cast<C&>(to), E(std::invoke(get, static_cast<const C&>(from))));
        };
        AddField(std::move(field));
        return *this;
    }

    /// A field with a reader and a copier of its own, for a value no other form fits.
    ComponentTypeBuilder& Custom(std::string name, RegisteredField::Read read, RegisteredField::Copy copy) {
        // Both functions must be set: calling an empty std::function throws
        // std::bad_function_call. The copier gets the clone map and has to remap node references
        // itself.
        AddField(RegisteredField{std::move(name), std::move(read), std::move(copy)});
        return *this;
    }

private:
    // The public forms all end here, so the generation moves for each field. Adding may move the
    // vector, so pointers to earlier fields do not hold, and of two fields with one name FindField
    // returns the first.
    void AddField(RegisteredField field) {
        mEntry->fields.push_back(std::move(field));
        ++*mGeneration;  // compiled templates hold the fields they found
    }

    // These traits pick the branch in MakeRead and Copy. Target and Type exist only in the
    // matching specialisations, so they can be named only inside the branch that tested value.
    template <class T> struct IsRef : std::false_type {};
    template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
    // A shared_ptr to something that is not a Resource does not match and falls through to
    // FieldCodec, which must then know the type.
    template <class T> struct IsResource : std::false_type {};
    template <class T>
    requires std::is_base_of_v<Resource, T>
    struct IsResource<std::shared_ptr<T>> : std::true_type {
        using Type = T;
    };
    template <class T> struct IsRefVector : std::false_type {};
    template <class T> struct IsRefVector<std::vector<Ref<T>>> : std::true_type { using Target = T; };
    template <class T> struct IsResourceVector : std::false_type {};
    template <class T>
    requires std::is_base_of_v<Resource, T>
    struct IsResourceVector<std::vector<std::shared_ptr<T>>> : std::true_type {
        using Type = T;
    };

    // A SceneObject target is the node itself, not one of its components, so GetComponent is
    // skipped for it.
    template <class T> static T* TargetOn(SceneObject& node) {
        if constexpr (std::is_same_v<T, SceneObject>)
            return &node;
        else
            return node.GetComponent<T>();
    }
    // The slot is written after the check, so a node without the component leaves it as it was and
    // gives the reason in error.
    template <class T> static bool AssignRef(Ref<T>& slot, SceneObject& node, std::string& error) {
        T* target = TargetOn<T>(node);
        if (!target) {
            error = "node \"" + node.name() + "\" has no " + DemangledTypeName(typeid(T));
            return false;
        }
        slot = Ref<T>(target);
        return true;
    }

    // A node reference: a path text, or null / "" for none.
    template <class T, class Owner, class Locate>
    static bool ReadRef(Component& c, const nlohmann::json& value, FieldReadContext& context,
                        std::string& error, Locate locate) {
        // Clearing happens now, while a path is resolved later. In both cases locate finds the
        // slot afresh from the owner, so no pointer into the component is kept in between.
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
            if (Ref<T>* slot = locate(static_cast<C&>(c))) slot->Reset();
            return true;
        }
        if (!value.is_string()) return FieldCodec::Expected("a node path", value, error);
        context.DeferNodeReference(c, value.get<std::string>(),
                                   [locate](Component& owner, SceneObject& node, std::string& err) {
                                       // No slot means the list has shrunk since the read: with 2
                                       // items left, index 2 is gone, and the reference is dropped
                                       // without an error.
                                       Ref<T>* slot = locate(static_cast<C&>(owner));
                                       return slot ? AssignRef(*slot, node, err) : true;
                                   });
        return true;
    }

    template <class T>
    static bool ReadResource(const nlohmann::json& value, std::shared_ptr<T>& out, FieldReadContext& context,
                             std::string& error) {
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
            out.reset();
            return true;
        }
        if (!value.is_string()) return FieldCodec::Expected("a resource path", value, error);
        // Loading runs inside the read, and out is overwritten either way: after a failure it is
        // null, not its old value. The shared pointer stored here keeps the resource through
        // UnloadUnused.
        out = context.resources().template Load<T>(value.get_ref<const std::string&>());
        if (!out) {
            error = "resource \"" + value.get<std::string>() + "\" does not load";
            return false;
        }
        return true;
    }

    // The branches are tried in order and FieldCodec comes last, so the reference and resource
    // kinds never reach it. The chosen lambda keeps just the member pointer and can serve every
    // component of type C.
    template <class V, class Owner> static RegisteredField::Read MakeRead(V Owner::*member) {
        if constexpr (IsRef<V>::value) {
            using T = typename IsRef<V>::Target;
            return [member](Component& c, const nlohmann::json& value, FieldReadContext& context,
                            std::string& error) {
                return ReadRef<T, Owner>(c, value, context, error,
                                         [member](C& owner) { return &(owner.*member); });
            };
        } else if constexpr (IsRefVector<V>::value) {
            using T = typename IsRefVector<V>::Target;
            return [member](Component& c, const nlohmann::json& value, FieldReadContext& context,
                            std::string& error) {
                if (!value.is_array()) return FieldCodec::Expected("array", value, error);
                auto& items = static_cast<C&>(c).*member;
                // Sized before any item is read, since locate returns null for an index past the
                // end. For ["Hub", null, "Wheel"] there are 3 slots: 0 and 2 wait for their nodes
                // and 1 stays empty.
                items.assign(value.size(), Ref<T>());
                for (size_t i = 0; i < value.size(); ++i) {
                    // Located by index at resolve time: the vector may have been replaced since.
                    auto locate = [member, i](C& owner) -> Ref<T>* {
                        auto& v = owner.*member;
                        return i < v.size() ? &v[i] : nullptr;
                    };
                    std::string itemError;
                    if (!ReadRef<T, Owner>(c, value[i], context, itemError, locate)) {
                        // Items count from 0. The list has already been replaced by now, and
                        // references queued by earlier items stay queued.
                        error = "item " + std::to_string(i) + ": " + itemError;
                        return false;
                    }
                }
                return true;
            };
        } else if constexpr (IsResource<V>::value) {
            using T = typename IsResource<V>::Type;
            return [member](Component& c, const nlohmann::json& value, FieldReadContext& context,
                            std::string& error) {
                return ReadResource<T>(value, static_cast<C&>(c).*member, context, error);
            };
        } else if constexpr (IsResourceVector<V>::value) {
            using T = typename IsResourceVector<V>::Type;
            return [member](Component& c, const nlohmann::json& value, FieldReadContext& context,
                            std::string& error) {
                if (!value.is_array()) return FieldCodec::Expected("array", value, error);
                // Filled aside and moved in at the end: if item 1 of 3 does not load, the member
                // keeps its old list.
                std::vector<std::shared_ptr<T>> items(value.size());
                for (size_t i = 0; i < value.size(); ++i) {
                    std::string itemError;
                    if (!ReadResource<T>(value[i], items[i], context, itemError)) {
                        error = "item " + std::to_string(i) + ": " + itemError;
                        return false;
                    }
                }
                static_cast<C&>(c).*member = std::move(items);
                return true;
            };
        } else {
            // Stops the build with a readable message where a field is declared with a type
            // FieldCodec cannot read.
            static_assert(
                requires(const nlohmann::json& j, V& v, std::string& e) { FieldCodec::Read(j, v, e); },
                "no serialised kind for this member type");
            return
                [member](Component& c, const nlohmann::json& value, FieldReadContext&, std::string& error) {
                    return FieldCodec::Read(value, static_cast<C&>(c).*member, error);
                };
        }
    }

    // A shared_ptr falls in the last branch, so a clone shares the original's resource instead of
    // loading or duplicating it.
    template <class V> static void Copy(const V& from, V& to, const CloneMap& map) {
        if constexpr (IsRef<V>::value) {
            to = map.Remap(from);
        } else if constexpr (IsRefVector<V>::value) {
            // Cleared first because the new component may have filled its list itself. Remap gives
            // an empty Ref for a null one, so 3 items stay 3 and the indexes match.
            to.clear();
            for (const auto& r : from)
                to.push_back(map.Remap(r));
        } else {
            to = from;
        }
    }

    // Both point into the registry: the entry sits behind a unique_ptr, so further registrations
    // do not move it, but the builder must not outlive the registry.
    RegisteredComponent* mEntry;
    uint64_t* mGeneration;
};
