// What a component implements to receive taps from the input dispatcher.
#pragma once

namespace engine {

/// Receives a tap: a press and a release over the same receiver, without a drag in between.
/// The dispatcher looks for it on the tapped object and then up its ancestors.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

/// Told when a press starts and ends over it (buttons show their pressed tint meanwhile).
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerPress(bool pressed) = 0;
};

}  // namespace engine
