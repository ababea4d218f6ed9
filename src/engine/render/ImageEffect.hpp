#pragma once
// Implemented by components on a camera's object that post-process what the camera drew. The
// enabled effects of a camera run in component order, each on the previous one's output, after
// the world and before the interface:
//     class Quake : public Component, public ImageEffect {
//         PassMaterial material{"CameraPlay/Shake"};
//         void renderImage(RenderImage& image) override { material.setFloat("_TimeX", t); image.blit(material); }
//     };
namespace engine {

class RenderImage;

class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    // Writes the image's output, usually with image.blit(material); an effect that writes nothing
    // passes the picture on unchanged.
    virtual void renderImage(RenderImage& image) = 0;
};

}  // namespace engine
