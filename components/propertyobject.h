#pragma once
// Base of the property objects through which the owner-drawn controls expose their look: one
// object per aspect, owned by its control, which hooks OnChange to its repaint logic.
#include <functional>

class PropertyObject
{
public:
    PropertyObject() = default;
    virtual ~PropertyObject() = default;
    PropertyObject(const PropertyObject &) = delete;
    PropertyObject &operator=(const PropertyObject &) = delete;

    std::function<void(PropertyObject *Sender)> OnChange;

    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }

protected:
    // The three ways a member's accessor treats a new value.
    template <class T>
    void StoreIfChanged(T &Field, const T &Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    template <class T>
    void StoreAndNotify(T &Field, const T &Value)
    {
        Field = Value;
        Changed();
    }
    template <class T>
    static void StoreOnly(T &Field, const T &Value)
    {
        Field = Value;
    }
};
