#pragma once
// The root of every scene object: a parent, owned children, the visible,
// enabled and active states passed down the tree, and a per-frame update.
#include "engine/base/cString.h"
#include "engine/scene/cCreationSet.h"

#include <cstdint>

class cConfigSection;
class cIniReader;
class cTextNode;

// The kind each widget class answers from getType; classes that keep their
// base's behaviour keep its kind (a level button is a picture). The numbers
// are fixed: the gaps are kinds no class answers.
enum eWidgetType : int32_t {
    widgetPlain = 0,
    widgetDrawable = 1,
    widgetPicture = 2,
    widgetCursor = 3,
    widgetTextButton = 4,
    widgetExpandingButton = 5,
    widgetCheckButton = 6,
    widgetEditBox = 8,
    widgetListBox = 9,
    widgetPanel = 10,
    widgetTrackBar = 12,
    widgetText = 13,
};

class cWidget;
using cWidgetSet = cCreationSet<cWidget>;

class cWidget {
public:
    using UpdateCallback = void (cWidget::*)();

    explicit cWidget(cWidget* parent = nullptr);
    virtual ~cWidget();

    cWidget(const cWidget&) = delete;
    cWidget& operator=(const cWidget&) = delete;

    virtual int32_t getType() const { return widgetPlain; }
    virtual void update();
    virtual UpdateCallback getUpdateCallback() const { return m_updateCallback; }
    virtual void setUpdateCallback(UpdateCallback callback) { m_updateCallback = callback; }
    // Keys "visible" and "enabled" (true when missing), then shows and enables.
    virtual void loadVisibleEnabled(const cTextNode& section);
    // Keys "visible", "enabled" and "active" of an INI section.
    virtual void loadVisibleEnabledActive(const cIniReader& ini, const cWideString& section);
    // The keys of either source above; each class of the tree adds its own
    // keys to those of its base under this name.
    void readKeys(const cConfigSection& config);
    virtual void onShow() {}
    virtual void onHide() {}
    // A root takes part in the frame's updates while it is enabled.
    virtual void onEnable();
    virtual void onDisable();
    virtual void addChild(cWidget* child);
    virtual void removeChild(cWidget* child);
    // The Escape key's route (escapeRoute.h): whether this screen or panel
    // takes the key now, and the key itself. Nothing takes it unless it says so.
    virtual bool takesEscape() const { return false; }
    virtual void onEscape() {}
    // Enter presses the default button of the topmost screen or panel that
    // takes either key (escapeRoute.h).
    virtual bool takesEnter() const { return false; }
    virtual void onEnterKey() {}

    void show();
    void hide();
    void enable();
    void disable();
    // Shows and enables, or hides and disables.
    void setShown(bool shown);
    void activate();
    void deactivate();
    bool isVisible() const { return m_visible && m_parentVisible; }
    bool isEnabled() const { return m_enabled && m_parentEnabled; }
    bool isActive() const { return m_active; }
    cWidget* getParent() const { return m_parent; }
    // In the order they were made.
    const cWidgetSet& getChildren() const { return m_children; }
    // Ascends with each widget made in this process; never reused.
    uint64_t getSerial() const { return m_serial; }
    // Finds the next child after each call, so the call may remove any child.
    void forEachChild(void (cWidget::*operation)());

    static void registerForUpdate(cWidget* widget);
    static void unregisterFromUpdate(cWidget* widget);

private:
    void showByParent();
    void hideByParent();
    void enableByParent();
    void disableByParent();

    const uint64_t m_serial;
    cWidgetSet m_children;
    cWidget* m_parent;
    bool m_visible = false;
    bool m_parentVisible = true;
    bool m_enabled = false;
    bool m_parentEnabled = true;
    bool m_active = true;
    UpdateCallback m_updateCallback = nullptr;
};

// Destroys the widget at the start of the next frame's update step.
void deleteLater(cWidget* widget);
