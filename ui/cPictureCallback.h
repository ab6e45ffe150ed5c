#pragma once
// A handler of a picture or of a class built on it, called with that element:
// every kind keeps its own handler type while the picture stores them all.
#include <type_traits>

class cPicture;

class cPictureCallback {
public:
    template <class T>
    using Handler = void (*)(T* element);

    cPictureCallback() = default;
    template <class T>
    // Implicit: a handler is set wherever a callback is taken.
    cPictureCallback(Handler<T> handler) : m_handler(reinterpret_cast<Erased>(handler)),
                                           m_call(&call<T>)
    {
    }

    // The handler as it was stored; null when none is, or when it was stored for another kind.
    template <class T>
    Handler<T> get() const
    {
        return m_call == &call<T> ? reinterpret_cast<Handler<T>>(m_handler) : nullptr;
    }
    explicit operator bool() const { return m_handler != nullptr; }
    void operator()(cPicture& element) const
    {
        if (m_handler)
            m_call(m_handler, element);
    }

private:
    using Erased = void (*)();

    // Converting back to the stored type makes the call well defined.
    template <class T>
    static void call(Erased handler, cPicture& element)
    {
        static_assert(std::is_base_of_v<cPicture, T>);
        reinterpret_cast<Handler<T>>(handler)(static_cast<T*>(&element));
    }

    Erased m_handler = nullptr;
    void (*m_call)(Erased, cPicture&) = nullptr;
};
