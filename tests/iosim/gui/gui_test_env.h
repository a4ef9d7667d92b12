// Event pumping for the toolkit tests.
#pragma once

#include <functional>

// Runs events, pending events and idle processing until pred() holds or ms
// milliseconds have passed; returns pred().
bool RunUntil(const std::function<bool()>& pred, int ms = 2000);

// Runs events for about ms milliseconds.
void Pump(int ms = 50);
