#pragma once
// A figure carried by one object: a few joints the game turns and places, each holding shapes the
// front end draws where its joint puts them. Gameplay reads places on it (a muzzle, a head) from
// the same joints, so what is drawn and what is hit or fired from agree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Shape.h"

namespace fo {

class Figure : public Component {
    FO_COMPONENT(Figure, Component)
public:
    // A placement in the space of a joint's parent, or of the object for the whole figure.
    struct Place {
        Vec3 position;
        Quat rotation;
    };
    struct Joint {
        int parent = -1;  // an earlier joint; -1: the object itself
        Place local;
    };
    struct Piece {
        int joint = -1;
        Shape::Kind kind = Shape::Kind::Box;
        Place local;  // in its joint's space
        Vec3 size{1, 1, 1};
        Color color{0.6f, 0.6f, 0.6f, 1.f};
        Shape::Surface surface = Shape::Surface::Plain;  // Auto is drawn plain: a piece has no name
    };

    // A joint hung on `parent` (an earlier joint, or -1 for the object) at `at`; returns its index.
    // A parent that is not an earlier joint hangs it on the object.
    int addJoint(int parent, Vec3 at, Quat turn = {});
    // A shape on `joint` (-1 or an unknown joint: on the object itself).
    void addPiece(int joint, Shape::Kind kind, Vec3 at, Vec3 size, Color color, Quat turn = {},
                  Shape::Surface surface = Shape::Surface::Plain);
    // Moves a joint against its parent; an unknown joint is left alone.
    void setJoint(int joint, Vec3 position, Quat rotation);
    void turnJoint(int joint, Quat rotation);

    const std::vector<Joint>& joints() const { return joints_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    // Where a joint is in the object's own space (the object's own place for -1 or an unknown one).
    const Place& place(int joint) const;
    // Every joint's place in the object's space, in the order they were added.
    const std::vector<Place>& places() const;
    // A place fixed on a joint, in the object's space and in the world.
    Place localPlaceOn(int joint, const Place& on) const;
    Place worldPlaceOn(int joint, const Place& on) const;

private:
    std::vector<Joint> joints_;
    std::vector<Piece> pieces_;
    mutable std::vector<Place> places_;
    mutable bool placed_ = false;
};

}  // namespace fo
