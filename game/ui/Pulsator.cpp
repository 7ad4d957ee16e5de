#include "game/ui/Pulsator.hpp"

#include "engine/core/Registry.hpp"
#include "engine/tween/Tweens.hpp"

ENGINE_COMPONENT(Pulsator)

void Pulsator::describe(engine::Fields& f) {
    f("myTransfrom", myTransfrom);
}

void Pulsator::on_enable() {
    pulseScale(1.2f, 1);
}

void Pulsator::on_disable() {
    // Each showing starts a beat of its own; the last one must not run on beside it.
    myTween.kill();
}

void Pulsator::pulseScale(float scale, float pulsingFrequency) {
    myTween.kill();
    if (!myTransfrom) myTransfrom = transform();
    myTween = engine::tween::scale(myTransfrom.get(), scale, pulsingFrequency)
                  .set_ease(engine::tween::Ease::InOutSine)
                  .set_loops(-1, engine::tween::LoopType::Yoyo);
}

void Pulsator::stopPulsing() {
    myTween.kill();
}
