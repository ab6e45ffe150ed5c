#pragma once
// The slider control: a track picture and a slider picture dragged along a
// straight segment, horizontal or vertical, to choose a whole number between
// a minimum and a maximum. The owner hears of every change of the value.
#include "ui/cButton.h"

#include <memory>

class cTrackBar : public cButton {
public:
    explicit cTrackBar(cWidget* owner = nullptr);
    ~cTrackBar() override;

    int32_t getType() const override { return widgetTrackBar; }
    void update() override { cWidget::update(); }
    // Its own keys and the style file named by "ini" (sections "paths" and "sizes").
    void load(const cIniReader& ini, const cWideString& section) override;
    // The pointer's motion too, while enabled.
    void onEnable() override;
    void onDisable() override;
    void setDepth(const float& depth) override;
    void setAlpha(uint8_t alpha) override;
    void setChangeHandler(cHandler handler) { m_changeHandler = std::move(handler); }

    int32_t getCurrent() const { return m_current; }
    void setCurrent(int32_t value);
    bool isDragging() const { return m_dragging; }
    cPicture* getSlider() const { return m_slider.get(); }
    void applyOrientation();
    // Clamps the value, puts the slider at its place and tells the owner of a change.
    void placeSlider();
    // The value at the slider's place, then placeSlider.
    void valueFromSlider();

    static void onMouseMove(int32_t code, int32_t value, void* trackBar);
    // The slider takes the press too where it stands out of the track.
    bool takesPress(const cPoint& point) const override;
    // A press on the slider starts a drag; the release ends it at a value.
    void onPress() override;
    void onRelease() override;

private:
    bool sliderHolds(const cPoint& point) const;
    const cPoint& minPos() const { return m_vertical ? m_minSliderPosV : m_minSliderPosH; }
    const cPoint& maxPos() const { return m_vertical ? m_maxSliderPosV : m_maxSliderPosH; }

    std::unique_ptr<cPicture> m_slider;
    cHandler m_changeHandler;
    cPoint m_minSliderPosV;
    cPoint m_maxSliderPosV;
    cPoint m_sliderSizeV;
    cPoint m_minSliderPosH;
    cPoint m_maxSliderPosH;
    cPoint m_sliderSizeH;
    cNarrowString m_sliderPictureV;
    cNarrowString m_sliderPictureH;
    cNarrowString m_trackPictureV;
    cNarrowString m_trackPictureH;
    bool m_vertical = false;
    bool m_dragging = false;
    int32_t m_min = 0;
    int32_t m_max = 0;
    int32_t m_current = 0;
    int32_t m_step = 0;
    bool m_placed = false;
    int32_t m_notified = 0;
};
