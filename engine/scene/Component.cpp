// Component: what a component can ask of the engine through its object.
#include "engine/scene/Component.h"

#include "engine/core/TypeName.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

// Needs an attached component: owner_ is null until then and is not checked here.
Scene& Component::GetScene() const { return owner_->GetScene(); }

Engine& Component::GetEngine() const { return owner_->GetScene().GetEngine(); }

// An unattached component has only its own flag to go by.
bool Component::IsDestroyed() const { return destroyed_ || (owner_ && owner_->IsDestroyed()); }

bool Component::ActiveInHierarchy() const { return owner_ && owner_->ActiveInHierarchy(); }

// typeid looks at the dynamic type, so a call made from base code still names the derived class.
std::string Component::ClassName() const { return ShortTypeName(typeid(*this)); }

// Without an owner there is no path to the engine's scheduler, so the call is logged and dropped.
void Component::Invoke(std::string name, float delaySeconds) {
    if (!owner_) {
        LogError(Format("{}.Invoke(\"{}\"): the component is not attached", ClassName(), name));
        return;
    }
    GetEngine().Delayed().Schedule(*this, std::move(name), delaySeconds);
}

bool Component::IsInvoking(std::string_view name) const {
    // The owner test must come first, as GetEngine dereferences it; unattached reads as not
    // invoking.
    return owner_ && GetEngine().Delayed().IsInvoking(*this, name);
}

bool Component::IsInvoking() const { return owner_ && GetEngine().Delayed().IsInvoking(*this); }

void Component::CancelInvoke(std::string_view name) {
    if (owner_) GetEngine().Delayed().Cancel(*this, name);
}

void Component::CancelInvoke() {
    if (owner_) GetEngine().Delayed().Cancel(*this);
}

// The default argument is evaluated at the call site, so the routine is named after the calling
// function. Unattached, it returns an empty handle and the routine is discarded without being
// started.
RoutineHandle Component::StartRoutine(Routine routine, SourceLocation where) {
    if (!owner_) return {};
    return GetEngine().Routines().Start(this, Format("(started in {})", where.function_name()), std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    if (!owner_) return {};
    return GetEngine().Routines().Start(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (owner_) GetEngine().Routines().StopByName(this, name);
}

void Component::StopRoutine(RoutineHandle handle) {
    // The handle alone picks the routine; this component only leads to the scheduler, whereas
    // stopping by name passes the component too.
    if (owner_) GetEngine().Routines().Stop(handle);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return owner_ && GetEngine().Routines().IsRunning(handle);
}

}  // namespace engine
