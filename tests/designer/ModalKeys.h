#pragma once

// Tests drive modal windows with real key presses: the keys run once the modal window is up
// with the focus inside it, from inside its own message loop.

#include <functional>

// Call before ShowModal (or before what shows it). A window that does not take the focus within
// ten seconds fails the test and gets Escape, so that the test ends.
void WhenModalHasFocus(std::function<void()> keys);
// Types the text into the focused control, then presses the key.
void TypeAndPress(const char* text, int key);
