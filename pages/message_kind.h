#pragma once

namespace q415v {

// What a message box tells the user; the box shows the matching standard icon, none for none.
enum class MessageKind { none, stop, question, information };

} // namespace q415v
