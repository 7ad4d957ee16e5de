#pragma once

// Anything the player's damage volumes can hurt without knowing what it is.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float damageAmount) = 0;
};
