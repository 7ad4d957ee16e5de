#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/FieldJson.hpp"
#include "engine/math/Math.hpp"
#include "game/core/extensions/Exceptions.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace VantaTechnologyLibrary::Extensions {

enum class Axis { x = 0, y = 1, z = 2 };

class AssortedExtensions {
public:
    // Remembers the exponent of the last bias so that a curve evaluated many times with the same bias
    // skips the logarithms.
    struct BiasLerpContext {
        float lastBias = -1;
        float lastExponent = 0;
    };

    // Objects and transforms. A missing object is skipped.
    static void ReplaceObjectWIthOther(engine::GameObject* _obj, engine::GameObject* obj);
    static void SetActiveFalse(engine::GameObject* _obj);
    static void SetActiveTrue(engine::GameObject* _obj);
    static void ChangePositionOnOnlyOneAxis(engine::Transform* trans, float value, Axis axis);
    static void ChangePositionOnAllAxisExcept(engine::Transform* trans, engine::Vec3 position,
                                              Axis ignoreAxis);
    static void TakeSamePositionAs(engine::Transform* trans, const engine::Transform* trans2);
    static void CopyTransformValuesFrom(engine::Transform* trans, const engine::Transform* values,
                                        bool isLocal);
    static bool IsTargetTransformWithinForwardArc(const engine::Transform* trans,
                                                  const engine::Transform* target, float angle);
    static bool PointExistsInsideSquareBounds(engine::Vec3 center, float width, float height,
                                              engine::Vec3 target);
    static engine::Vec3 DirFromAngle(float angleInDegrees);
    static engine::Vec3 DirFromAngle(float angleInDegrees, Axis axis);
    // On the line through first and second (x, y), the point at height z; the y is taken as given.
    static engine::Vec3 LinePoint(engine::Vec3 first, engine::Vec3 second, float y, float z);
    // Three debug lines of `length` centred on pos, along trans's forward, up and right.
    static void DrawCrossMark(engine::Vec3 pos, const engine::Transform* trans, engine::Color col,
                              float length);

    // Angles in degrees.
    static float ClampAngle(float angle);     // (-180, 180] for angles within a turn; keeps -190 as it is
    static float ClampAngle360(float angle);  // [0, 360)

    static float Lin2Log(float val);
    static engine::Vec3 Lin2Log(engine::Vec3 vector);

    // Interpolation; t = (x - x0) / (x1 - x0), not clamped.
    static float FastLerp(float from, float to, float t);
    static float LinearLerp(float x0, float y0, float x1, float y1, float x);
    static float LinearLerp(engine::Vec2 from, engine::Vec2 to, float x);
    static float CubicLerp(float x0, float y0, float x1, float y1, float x);
    static float CubicLerp(engine::Vec2 from, engine::Vec2 to, float x);
    static float HermiteLerp(float x0, float y0, float x1, float y1, float outTangent, float inTangent,
                             float x);
    static float HermiteLerp(engine::Vec2 from, engine::Vec2 to, float outTangent, float inTangent, float x);
    static float TangentLerp(float x0, float y0, float x1, float y1, float a, float b, float x);
    static float TangentLerp(engine::Vec2 from, engine::Vec2 to, float a, float b, float x);
    static float BiasRaw(float x, float bias);
    static float BiasWithContext(float x, float bias, BiasLerpContext& context);
    static float BiasedLerp(float x, float bias);
    static float BiasedLerp(float x, float bias, BiasLerpContext& context);

    // A deep copy through the type's reflected fields (its describe(Fields&)): what is described is
    // copied, everything else starts from a default-constructed T. Empty for a missing source. A type
    // without reflection, or that cannot be default-constructed, throws ArgumentException("source").
    template <class T>
    static std::unique_ptr<T> CloneObject(const T* source) {
        if constexpr (std::is_default_constructible_v<T> &&
                      requires(T & t, engine::Fields & f) { t.describe(f); }) {
            if (!source) return nullptr;
            auto copy = std::make_unique<T>();
            // describe() only hands out field locations; nothing is written through the source's.
            auto from = engine::list_fields(const_cast<T&>(*source));
            auto to = engine::list_fields(*copy);
            for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
                engine::copy_field(to[i].ref, from[i].ref);
            return copy;
        } else {
            (void)source;
            throw ArgumentException("The type must be serializable.", "source");
        }
    }
};

}  // namespace VantaTechnologyLibrary::Extensions
