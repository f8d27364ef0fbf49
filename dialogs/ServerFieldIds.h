#pragma once
// Control ids of the server fields. They are the same wherever a server is typed or shown: in the
// server information dialog, on the server pages of the task sheets and on their view page.

namespace server_field_ids {
constexpr int kHost = 1011;
constexpr int kPort = 1007;
constexpr int kUsername = 1009;
constexpr int kPassword = 1010;
constexpr int kCompression = 1189;
constexpr int kUseSsl = 1190;
constexpr int kSslOptions = 1542;
constexpr int kCharacterSet = 1503;
} // namespace server_field_ids
