#pragma once
// The one place that includes the coroutine header: libc++ 13 (the browser
// build) still ships it as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
