// Events: short notices posted into ^EVENT of one or more environments and taken by the sessions there.
//
//   ^EVENT                  the number of the last event posted from this environment
//   ^EVENT(n,kind)          the kind letter, the sender, "|", the text
//   ^EVENT(n,kind,key)      "": meant for this key; without key nodes it is meant for everyone
#pragma once

#include <array>

namespace hostlayer::events {

// What an event is addressed to, in the order in which a receiver tries them.
struct Target {
  int kind;
  const char* poster_list;    // The poster's variable with the keys.
  const char* session_value;  // The receiving session's variable that must be one of them.
};

inline constexpr std::array<Target, 3> targets{{
    {1, "EVENTFUN", "%FN"},   // functions
    {2, "EVENTUID", "%UID"},  // users
    {3, "EVENTLOC", "TLO"},   // terminal locations
}};

// The letters that begin a record.
inline constexpr char broadcast = 'B', mail_notice = 'M', network_status = 'N', special = 'S';

}  // namespace hostlayer::events
