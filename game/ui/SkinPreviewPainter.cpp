/*
 * Builds a side view of a car out of boxes and discs, all children of one new element. Paint
 * creates that element, wraps it in a Sketch that converts grid units to interface units, and
 * hands the Sketch to the function for the skin. Later shapes cover earlier ones, so the order of
 * calls inside a car function is its layering: seats first, then the body and its details, wheels
 * last. Moving a call changes what hides what.
 */
#include "game/ui/SkinPreviewPainter.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "game/ui/IconPainter.h"

namespace {

using engine::Color;
using engine::UIElement;
using engine::Vector2;

const Color Tyre(0.2f, 0.2f, 0.24f);
const Color Hub(0.78f, 0.8f, 0.84f);
const Color Chassis(0.36f, 0.38f, 0.44f);
const Color Seat(0.93f, 0.9f, 0.84f);
const Color White(0.98f, 0.98f, 0.96f);
const Color Pupil(0.12f, 0.12f, 0.16f);

// The picture is laid out on a 100 × 60 grid centred on the car, scaled to the size given.
class Sketch {
public:
    // The scale comes from the width alone: a width of 200 gives a unit of 2, so grid point (10,
    // 5) lands at (20, 10). A size that is not 100:60 leaves the shapes undistorted, but they no
    // longer fit its height.
    Sketch(UIElement& root, Vector2 size) : root(root), unit(size.x / 100.0f) {}

    engine::Image& Box(const char* name, Vector2 at, Vector2 size, float radius, Color color,
                       float degrees = 0.0f) {
        engine::Image& box =
            IconPainter::Box(root, name, at * unit, size * unit, radius * unit, color);
        if (degrees != 0.0f) {
            box.SetLocalEulerAngles({0.0f, 0.0f, degrees});
        }
        return box;
    }
    engine::Image& Disc(const char* name, Vector2 at, float diameter, Color color) {
        return IconPainter::Disc(root, name, at * unit, diameter * unit, color);
    }
    void Eye(const char* name, Vector2 at, float diameter) {
        Disc(name, at, diameter, White);
        // The pupil sits towards the nose and stays inside the white: its far edge is at 0.18 +
        // 0.25 = 0.43 of the diameter, short of the 0.5 where the white ends.
        Disc("Pupil", at + Vector2(diameter * 0.18f, 0.0f), diameter * 0.5f, Pupil);
    }

private:
    UIElement& root;
    float unit;
};

// The seat backs rise behind the body, which is drawn over them.
void Seats(Sketch& s) {
    // The backs span y -1 to 13 and the car bodies end at y 5, so the top 8 units show.
    for (float x : {-32.0f, -6.0f, 20.0f}) {
        s.Box("SeatBack", {x, 6.0f}, {4.0f, 14.0f}, 1.5f, Seat);
    }
}

// Runs last, so the wheels lie over the body. The chassis top at y -9 overlaps the bodies' lower
// edge at -11, which leaves no gap between them.
void Wheels(Sketch& s) {
    s.Box("Chassis", {0.0f, -12.0f}, {78.0f, 6.0f}, 2.0f, Chassis);
    for (float x : {-28.0f, 0.0f, 28.0f}) {
        s.Disc("Wheel", {x, -17.0f}, 13.0f, Tyre);
        s.Disc("Hub", {x, -17.0f}, 5.0f, Hub);
    }
}

void MatchBox(Sketch& s, Color trim) {
    Seats(s);
    const Color tray(0.93f, 0.36f, 0.3f);
    // The matches stand just ahead of the tray, which ends at x 41. At 2.6 apart the 2.8 wide
    // heads touch, while the 1.8 wide sticks keep a gap of 0.8.
    for (int i = 0; i < 4; ++i) {
        const float x = 42.0f + 2.6f * static_cast<float>(i);
        s.Box("Stick", {x, 0.0f}, {1.8f, 18.0f}, 0.6f, Color(0.93f, 0.78f, 0.52f));
        s.Box("Head", {x, 9.5f}, {2.8f, 4.2f}, 1.4f, Color(0.8f, 0.16f, 0.14f));
    }
    s.Box("Tray", {0.0f, -3.0f}, {82.0f, 16.0f}, 1.5f, tray);
    s.Box("Label", {2.0f, -3.0f}, {58.0f, 6.0f}, 1.0f, trim);
    s.Box("Strip", {-22.0f, -3.0f}, {12.0f, 2.6f}, 0.5f, Color(0.45f, 0.3f, 0.2f));
    Wheels(s);
}

void Goat(Sketch& s, Color trim) {
    Seats(s);
    const Color body(0.62f, 0.56f, 0.92f);
    const Color face(0.96f, 0.92f, 0.82f);
    const Color horn = trim;
    // The horns go in before the head so that its disc covers their roots.
    s.Box("HornBack", {42.0f, 18.0f}, {5.0f, 20.0f}, 2.5f, horn, 55.0f);
    s.Box("HornTip", {33.0f, 22.0f}, {4.0f, 11.0f}, 2.0f, horn, -30.0f);
    s.Box("Tub", {-2.0f, -3.0f}, {78.0f, 16.0f}, 4.0f, body);
    s.Disc("Head", {46.0f, 5.0f}, 24.0f, face);
    // Overlaps the head in the same colour, so the two discs read as one shape.
    s.Disc("Snout", {56.0f, -1.0f}, 13.0f, face);
    s.Box("Beard", {55.0f, -11.0f}, {4.0f, 9.0f}, 2.0f, face, -15.0f);
    s.Box("Ear", {36.0f, 8.0f}, {12.0f, 5.0f}, 2.5f, face, 20.0f);
    s.Disc("Nose", {61.0f, 0.0f}, 3.5f, Color(0.95f, 0.55f, 0.65f));
    s.Eye("Eye", {49.0f, 9.0f}, 7.0f);
    s.Box("Tail", {-42.0f, 4.0f}, {4.0f, 10.0f}, 2.0f, face, 30.0f);
    Wheels(s);
}

void Hook(Sketch& s, Color trim) {
    Seats(s);
    const Color hull(0.3f, 0.62f, 0.86f);
    const Color steel = trim;
    const Color wood(0.45f, 0.3f, 0.2f);
    s.Box("Mast", {-36.0f, 14.0f}, {2.0f, 26.0f}, 1.0f, wood);
    s.Box("Flag", {-41.0f, 23.0f}, {9.0f, 7.0f}, 1.0f, Color(0.16f, 0.16f, 0.2f));
    s.Box("Shank", {38.0f, 12.0f}, {5.0f, 30.0f}, 2.5f, steel);
    s.Disc("Curl", {45.0f, 26.0f}, 16.0f, steel);
    // The hole is a pale disc painted over the curl, not a real opening, so it keeps its colour on
    // any background.
    s.Disc("CurlHole", {46.0f, 24.0f}, 8.0f, Color(0.75f, 0.88f, 0.98f));
    // The hull's height of 16 sets the size of the bow: a square of 11.3 has a diagonal of about
    // 16, so its corners meet the hull's top and bottom edges and its tip reaches x 39.
    s.Box("Hull", {-6.0f, -3.0f}, {74.0f, 16.0f}, 2.0f, hull);
    // A square on its corner, half in the hull, makes the pointed bow.
    s.Box("Bow", {31.0f, -3.0f}, {11.3f, 11.3f}, 1.0f, hull, 45.0f);
    s.Box("Rim", {0.0f, 5.5f}, {82.0f, 3.0f}, 1.0f, wood);
    for (float x : {-24.0f, 0.0f, 24.0f}) {
        s.Disc("Porthole", {x, -3.0f}, 7.0f, steel);
        s.Disc("Glass", {x, -3.0f}, 4.5f, Color(0.55f, 0.8f, 0.95f));
    }
    Wheels(s);
}

void Frog(Sketch& s, Color trim) {
    Seats(s);
    const Color skin(0.46f, 0.8f, 0.4f);
    s.Box("Tub", {-4.0f, -3.0f}, {76.0f, 16.0f}, 7.0f, skin);
    s.Disc("Head", {40.0f, 0.0f}, 26.0f, skin);
    s.Box("Leg", {-36.0f, -8.0f}, {16.0f, 8.0f}, 4.0f, skin);
    // Wider than the eye drawn over it, which leaves a green rim around the white.
    s.Disc("EyeBump", {38.0f, 13.0f}, 14.0f, skin);
    s.Eye("Eye", {39.0f, 14.0f}, 9.0f);
    s.Box("Mouth", {47.0f, -4.0f}, {14.0f, 2.0f}, 1.0f, Color(0.25f, 0.45f, 0.22f));
    s.Disc("Cheek", {46.0f, 1.0f}, 5.0f, trim);
    Wheels(s);
}

}  // namespace

UIElement& SkinPreviewPainter::Paint(UIElement& parent, std::string name, SkinType skin, Color trim,
                                     Vector2 position, Vector2 size) {
    UIElement& root = parent.CreateChild(std::move(name));
    root.SetAnchoredPosition(position);
    root.SetSizeDelta(size);
    Sketch sketch(root, size);
    // A value outside these four skins draws nothing, and the caller still gets an empty element
    // of the right place and size.
    switch (skin) {
        case SkinType::MatchBox:
            MatchBox(sketch, trim);
            break;
        case SkinType::TheGoat:
            Goat(sketch, trim);
            break;
        case SkinType::TheHook:
            Hook(sketch, trim);
            break;
        case SkinType::TheFrog:
            Frog(sketch, trim);
            break;
    }
    return root;
}
