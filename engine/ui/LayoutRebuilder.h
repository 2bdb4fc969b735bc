#pragma once

class RectTransform;

/// Runs the layout of one subtree at once (sizes are needed before the next render).
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};
