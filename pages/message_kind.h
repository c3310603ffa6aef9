#pragma once

namespace q415v {

// What a message box tells the user; the box shows the matching standard icon, none for none.
enum class MessageKind { none, stop, question, information };

// A box's result for its first button; the second button and Escape give 2, a third 7.
inline constexpr int kFirstButton = 1;

} // namespace q415v
