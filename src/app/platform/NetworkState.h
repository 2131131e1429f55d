#pragma once

#include <functional>

// Whether the machine can reach the internet, as the system's network information says. Without a way to
// know (no network information backend, or an answer it cannot give) the machine counts as connected: the
// browser will say so itself when it is not.
bool IsConnectedToInternet();

// Tests put their own answer in place; an empty function goes back to the system's.
std::function<bool()> setConnectionProbe(std::function<bool()> probe);
