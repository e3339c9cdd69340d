// lazyInstance: the one way a catalog's instance() is made.
#pragma once

#include <new>

// The one object of type Catalog, made with its default constructor on the first call that can
// allocate it; null while allocation fails, in which case the next call tries again. Never freed.
template <class Catalog>
Catalog* lazyInstance()
{
    static Catalog* made = nullptr;
    if (made == nullptr) {
        made = new (std::nothrow) Catalog();
    }
    return made;
}
