#pragma once
// Picking, creating and deleting players: a list of names with OK, NEW and
// DELETE, and three small panels (a new name, a yes/no question naming the
// player, and "name exists") that drop in and rise out like the game panels.
#include "engine/base/cString.h"
#include "engine/input/cInputManager.h"
#include "ui/cMenuScreen.h"

#include <array>
#include <memory>

class cEditBox;
class cExpandingButton;
class cListBox;
class cPanel;
class cPicture;
class cText;

class cPlayerSetupScreen : public cMenuScreen {
public:
    enum ePanel : size_t { panelButtons, panelNew, panelDelete, panelExist, panelCount };

    explicit cPlayerSetupScreen(cWidget* parent = nullptr);
    ~cPlayerSetupScreen() override;

    void update() override;
    void setTransition(eTransition mode) override;
    // Keys only while nothing moves; one that comes while the page or a
    // panel drops in acts once it has landed.
    bool takesKeys() const override;
    eTransition getMode() const { return m_mode; }

    // The profile index of the first player of that name; the player count when none.
    int32_t findPlayer(const cWideString& name) const;
    int32_t getPlayerCount() const { return m_playerCount; }

    cPanel& getPanel(ePanel which) const { return *m_panels[which]; }
    cListBox* getListBox() const { return m_list.get(); }
    cEditBox* getNewEditBox() const { return m_newEdit.get(); }
    cText* getDeleteNameText() const { return m_deleteName.get(); }
    cText* getNewText() const { return m_newText.get(); }
    cExpandingButton* getOkButton() const { return m_ok.get(); }
    cExpandingButton* getNewButton() const { return m_new.get(); }
    cExpandingButton* getDeleteButton() const { return m_delete.get(); }
    cExpandingButton* getNewOkButton() const { return m_newOk.get(); }
    cExpandingButton* getDeleteYesButton() const { return m_deleteYes.get(); }
    cExpandingButton* getExistOkButton() const { return m_existOk.get(); }

    static void onScroll(int32_t code, int32_t value, void* screen);

private:
    void fillList();
    void updateDeleteButton();
    void selectPlayer();
    void deletePlayer();
    // The typed name becomes a player, saved at once; a name taken already is kept
    // for the "exists" panel, shown once the new-player panel has risen.
    void createPlayer();
    cWideString selectedName() const;
    void resetMotion(ePanel which);
    // One frame of a panel's drop; true once it rests.
    bool drop(ePanel which);
    // One frame of a panel's rise; true once it is out of view.
    bool rise(ePanel which);
    void stepScreenIn();
    void stepScreenOut();
    void stepPanelIn(ePanel which);
    void stepPanelOut(ePanel which);
    // What Enter and Escape press while the page or that panel rests: the
    // page's OK; NO for both on the delete question, so no key deletes; the
    // "exists" panel's OK; the new-player panel's OK, its box Escape.
    void setRestingKeys(ePanel which);
    bool holdsKeys() const override;
    // The key held during a drop, on the panel that has landed.
    void actOnHeldKey(ePanel which);
    // A button of the page or of a panel, pressed or keyed.
    void answer(cExpandingButton* button);
    // Escape in the new-player panel's box: backs out with nothing typed kept.
    void escapeNewPanel();

    std::array<std::unique_ptr<cPanel>, panelCount> m_panels;
    std::unique_ptr<cPicture> m_title;
    std::unique_ptr<cListBox> m_list;
    std::unique_ptr<cExpandingButton> m_ok;
    std::unique_ptr<cExpandingButton> m_new;
    std::unique_ptr<cExpandingButton> m_delete;
    std::unique_ptr<cExpandingButton> m_deleteYes;
    std::unique_ptr<cExpandingButton> m_deleteNo;
    std::unique_ptr<cText> m_deleteTop;
    std::unique_ptr<cText> m_deleteName;
    std::unique_ptr<cText> m_deleteBottom;
    std::unique_ptr<cEditBox> m_newEdit;
    std::unique_ptr<cExpandingButton> m_newOk;
    std::unique_ptr<cText> m_newText;
    // The new-player panel's words, and what it says once OK found no name.
    cWideString m_newPrompt;
    cWideString m_nameNeeded;
    std::unique_ptr<cExpandingButton> m_existOk;
    std::unique_ptr<cText> m_existText;
    int32_t m_playerCount = 0;
    bool m_typedNameExists = false;
    std::array<cSwingMotion, panelCount> m_motions{};
    std::array<cPoint, panelCount> m_hidden{};
    eTransition m_mode = eTransition::none;
    bool m_mouseBound = false;
};
