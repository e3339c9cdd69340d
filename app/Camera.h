// The fixed camera every frame is seen from.
#pragma once

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Camera {
public:
    Vec3f eye{0.0f, 0.0f, 0.0f};     // world units
    Vec3f center{0.0f, 0.0f, 0.0f};  // world units: the point looked at
    Vec3f up{0.0f, 1.0f, 0.0f};      // direction

    void setEye(float x, float y, float z);
    void setCenter(float x, float y, float z);

    // Loads the view onto the current matrix (gluLookAt).
    void look() const;
};

extern Camera camera;
