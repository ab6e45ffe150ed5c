#pragma once
// Applies an operation to a widget and then, depth first, to every descendant.
#include <functional>

class cWidget;

void forEachWidget(cWidget* widget, const std::function<void(cWidget*)>& operation);
