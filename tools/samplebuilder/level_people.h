// The people of the sample game, drawn with shapes on a Canvas: the player
// in profile (for the animation strips) and the characters who face the
// player (Opa Berend, Mira, Meester Lampe).
#pragma once

#include "tools/samplebuilder/level_canvas.h"

namespace qf::sample {

// The player's pose in one cell, facing right. Angles in degrees.
struct ProfilePose {
    double legPhase = 0;   // walk cycle, 0..360
    double legSwing = 0;   // thigh swing each way
    double kneeBend = 0;   // knee bend of the leg that swings forward
    double lean = 0;       // the body leans forward
    double armSwing = 0;   // arm swing each way
    double elbow = 10;     // elbow bend
    double crouch = 0;     // both knees bent (taking)
    double reach = 0;      // the front arm reaches down and forward, 0..1
    double lift = 0;       // the front hand comes up to the chest, 0..1
    double gesture = 0;    // the front hand is raised while talking, 0..1
    int mouth = 0;         // 0 closed, 1 open, 2 wide open
    bool blink = false;
};

// Draws Vindu with the feet on `groundY` around `centreX`, `scale` 1 for a
// figure of about 245 pixels.
void drawVindu(Canvas& c, double centreX, double groundY, double scale, const ProfilePose& pose);

// The characters facing front; `frame` 0 is at rest, 1 listening, 2 and 3
// speaking (mouth open, a hand raised in 3).
void drawBerend(Canvas& c, double centreX, double groundY, double scale, int frame);
void drawMira(Canvas& c, double centreX, double groundY, double scale, int frame);
// Meester Lampe in bed under a blanket, for the intro strip.
void drawLampeInBed(Canvas& c, double x, double y, double scale);

}  // namespace qf::sample
