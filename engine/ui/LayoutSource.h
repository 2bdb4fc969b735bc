#pragma once

/// A component that reports sizes to the layout: texts, images, layout groups and
/// layout elements. -1 means "no opinion". Units are the canvas's.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Called children first, before the widths are read.
    virtual void CalculateLayoutInputHorizontal() {}
    /// Called children first, after every width has been set.
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    /// Among several sources on one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

/// A component that sets rect sizes: layout groups set their children, fitters themselves.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    /// Called parents first.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    /// Fitters size their own rect and run before the groups on the same object.
    virtual bool controlsSelf() const { return false; }
};
