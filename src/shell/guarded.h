// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/dialogs.h"

#include <QObject>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The program's error policy: a handler that a signal or an event runs never lets an error
// escape into Qt. An error of ours (StoreError or any std::exception) is caught inside the
// slot and shown through the dialog service (Dialogs::showError); the program goes on.

// Runs one handler under that policy.
void runGuarded(Dialogs& dialogs, const std::function<void()>& handler);

namespace guarded_detail {
template <typename Callable, typename Tuple, std::size_t... I>
constexpr bool invocableWith(std::index_sequence<I...>) {
  return std::is_invocable_v<Callable&, std::tuple_element_t<I, Tuple>...>;
}

// Calls with as many of the signal's leading arguments as the handler takes, as connect() does.
template <std::size_t N, typename Callable, typename Tuple>
void callWithLeading(Callable& callable, Tuple& args) {
  if constexpr (invocableWith<Callable, Tuple>(std::make_index_sequence<N>{})) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      std::invoke(callable, std::get<I>(args)...);
    }
    (std::make_index_sequence<N>{});
  } else if constexpr (N > 0) {
    callWithLeading<N - 1>(callable, args);
  } else {
    static_assert(N > 0, "the handler cannot take the signal's arguments");
  }
}

template <typename Receiver, typename Handler> auto bind(Receiver* receiver, Handler handler) {
  if constexpr (std::is_member_function_pointer_v<Handler>) {
    return [receiver, handler](auto&&... args)
               -> decltype(std::invoke(handler, receiver, std::forward<decltype(args)>(args)...)) {
      return std::invoke(handler, receiver, std::forward<decltype(args)>(args)...);
    };
  } else {
    return handler;
  }
}
} // namespace guarded_detail

// connect() for a handler that may fail: a member function of `receiver` or a callable, taking
// the signal's leading arguments or none.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Dialogs& dialogs, const Sender* sender, Signal signal,
                                       Receiver* receiver, Handler handler) {
  return QObject::connect(
      sender, signal, receiver,
      [&dialogs, bound = guarded_detail::bind(receiver, handler)](auto&&... args) mutable {
        auto arguments = std::forward_as_tuple(args...);
        runGuarded(dialogs,
                   [&] { guarded_detail::callWithLeading<sizeof...(args)>(bound, arguments); });
      });
}
