#pragma once
// A sprite that keeps its picture, shader and model names the way the picture
// element does, so the sprite can be driven without the user-interface classes.
#include "engine/sprites/cSprite.h"

#include <string>

class cTestSprite : public cSprite {
public:
    explicit cTestSprite(cWidget* parent = nullptr) : cSprite(parent) {}

    cNarrowString getShader() const override { return m_shaderName; }
    void setShader(const cNarrowString& name) override
    {
        if (name == m_shaderName)
            return;
        m_shaderName = name;
        m_shaderDirty = true;
    }
    cNarrowString getModelName() const override { return m_modelName; }
    void setModelName(const cNarrowString& name) override
    {
        if (name == m_modelName)
            return;
        m_modelName = name;
        m_modelDirty = true;
    }
    cNarrowString getTexture(uint32_t layer) const override { return m_pictures[layer ? 1 : 0]; }
    void setTexture(uint32_t layer, const cNarrowString& name) override
    {
        const uint32_t i = layer ? 1 : 0;
        if (name == m_pictures[i])
            return;
        m_pictures[i] = name;
        m_layerPictureDirty[i] = true;
        m_layerFrameDirty[i] = true;
    }

private:
    cNarrowString m_shaderName;
    cNarrowString m_modelName;
    cNarrowString m_pictures[2];
};
