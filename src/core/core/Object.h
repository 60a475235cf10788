#pragma once

// The ownership model. Everything with an identity derives from Object and is made with make<T>():
// Ref<T> owns, Weak<T> observes, and a plain pointer or reference only borrows for the length of a call.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <utility>

namespace tidewheel::inline runtime {

template <class T>
class Ref;

// Counted intrusively, on one thread unless it is shared between threads. Interfaces and mix-ins derive from it
// virtually.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // How many objects exist now, of those made and ended on this thread, to find growth.
    static std::size_t liveCount();

protected:
    Object();
    virtual ~Object();

    // The second phase of construction: whatever must call an override or announce the object.
    // An override calls its base class's first.
    virtual void onConstructed() {}

    // From now on its references are counted atomically, so that any thread may hold the object and drop it: for an
    // object that no longer changes, since nothing else of it is guarded, and that nothing observes through a Weak.
    // Called before another thread can reach it; the game's objects, all on one thread, count without atomics.
    void shareBetweenThreads() const { _shared = true; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;
    template <class T, class... Arguments>
    friend Ref<T> make(Arguments&&... arguments);

    void retain() const {
        if (_shared)
            std::atomic_ref(_references).fetch_add(1, std::memory_order_relaxed);
        else
            ++_references;
    }
    void release() const;
    std::weak_ptr<void> lifeToken() const;

    // Starts at one, held by make(), so that a constructor may hand out `this`.
    mutable int _references = 1;
    mutable bool _shared = false;
    mutable std::shared_ptr<void> _lifeToken;
};

// An owning pointer. It can be held, copied and dropped where T is only forward-declared, and it converts to and
// from T*, so `Ref<Sprite> self = this;` and passing a Ref to a borrowing parameter both just work.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : Ref(pointer, pointer) {}
    Ref(const Ref& other) : Ref(other._pointer, other._object) {}
    Ref(Ref&& other) noexcept { swap(other); }

    template <class U>
    Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> : Ref(other._pointer, other._object) {}

    ~Ref() {
        if (_object)
            _object->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return _pointer; }
    T* operator->() const { return _pointer; }
    T& operator*() const { return *_pointer; }
    operator T*() const { return _pointer; }

    void reset() { Ref().swap(*this); }

private:
    template <class U>
    friend class Ref;
    template <class U>
    friend class Weak;

    Ref(T* pointer, const Object* object) : _pointer(pointer), _object(object) {
        if (_object)
            _object->retain();
    }

    void swap(Ref& other) noexcept {
        std::swap(_pointer, other._pointer);
        std::swap(_object, other._object);
    }

    T* _pointer = nullptr;
    const Object* _object = nullptr;
};

// Observes an object without keeping it alive.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : _pointer(pointer), _object(pointer) {
        if (_object)
            _life = _object->lifeToken();
    }

    template <class U>
    Weak(const Ref<U>& owner) requires std::is_convertible_v<U*, T*> : Weak(owner.get()) {}

    // Null once the object is gone.
    Ref<T> lock() const { return expired() ? Ref<T>() : Ref<T>(_pointer, _object); }
    bool expired() const { return _life.expired(); }
    bool refersTo(const T* pointer) const { return !expired() && _pointer == pointer; }
    void reset() { *this = Weak(); }

private:
    T* _pointer = nullptr;
    const Object* _object = nullptr;
    std::weak_ptr<void> _life;
};

template <class T, class... Arguments>
Ref<T> make(Arguments&&... arguments) {
    Ref<T> made = new T(std::forward<Arguments>(arguments)...);
    Object& object = *made;
    object.release();
    object.onConstructed();
    return made;
}

// The object as a T; null when it is none.
template <class T, class U>
Ref<T> as(U* object) {
    return dynamic_cast<T*>(object);
}

template <class T, class U>
Ref<T> as(const Ref<U>& object) {
    return as<T>(object.get());
}

// A member through which pending work holds itself, from its start to its last callback.
class KeepAlive {
public:
    void hold(const Object* self) { _self = self; }
    bool isHeld() const { return _self != nullptr; }

    // The object lives for as long as the result does: `const auto self = _keepAlive.release();`
    [[nodiscard]] Ref<const Object> release() { return std::move(_self); }

private:
    Ref<const Object> _self;
};

// A callback that does nothing once `owner` is gone, and holds it while it runs.
// `function` is a method of the owner, or a lambda that may safely capture `this`.
template <class Owner, class Function>
auto weakly(Owner* owner, Function function) {
    return [observed = Weak<Owner>(owner), function = std::move(function)](auto&&... arguments) {
        const Ref<Owner> held = observed.lock();
        if (!held)
            return;
        if constexpr (std::is_member_function_pointer_v<Function>)
            std::invoke(function, held.get(), std::forward<decltype(arguments)>(arguments)...);
        else
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

// Process-wide state that is never destroyed, so that nothing depends on the order of destructors at exit:
// `static Immortal<Ref<Shield>> shield(make<Shield>());`
template <class T>
class Immortal {
public:
    template <class... Arguments>
    explicit Immortal(Arguments&&... arguments) : _value(std::forward<Arguments>(arguments)...) {}
    ~Immortal() {}

    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    union {
        T _value;
    };
};

}  // namespace tidewheel::inline runtime
