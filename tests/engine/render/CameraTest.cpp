// The main camera's screen mapping: world to screen and back, and the matrices
// the renderer uses.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

using engine::Camera;
using engine::Scene;
using engine::SceneObject;

namespace {

// Checks the camera's mapping between pixels and world points in both directions, its view and
// projection matrices, and which camera counts as the main one. The tests place their cameras
// through MakeCamera in the one current Scene, and TearDown clears that scene so that no camera is
// still main when the next test starts. Expected pixels rest on the default screen of 1080 by
// 1920, except where a test sets its own size.
class CameraTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }

  // The position is written before LookAt, because the direction to the target depends on where
  // the object stands. The returned reference is to a component of an object in the scene, so it
  // must not be used once the scene is cleared or the object destroyed.
  Camera& MakeCamera(const glm::vec3& position, const glm::vec3& target, const char* name = "camera") {
    SceneObject* o = Scene::Current().CreateObject(name);
    o->localPosition = position;
    o->LookAt(target);
    return *o->AddComponent<Camera>();
  }
};

// Takes away from v its part along the ray and measures what is left, which is right only for a
// direction of length 1. From the origin along +z, the point (3, 4, 10) leaves (3, 4, 0), a
// distance of 5. A point behind the origin is measured to the line extended backwards.
float DistanceToRay(const engine::Ray& ray, const glm::vec3& p) {
  const glm::vec3 v = p - ray.origin;
  return glm::length(v - ray.direction * glm::dot(v, ray.direction));
}

}  // namespace

TEST_F(CameraTest, ScreenPointToRayAndWorldToScreenPointAreInverses) {
  struct Lens {
    int width, height;
    float fov;
  };
  const Lens lenses[] = {{1080, 1920, 60.0f}, {800, 600, 35.0f}, {1920, 1080, 90.0f}};
  for (const Lens& lens : lenses) {
    Camera& camera = MakeCamera({3.0f, 8.0f, -9.0f}, {0.5f, 0.0f, 1.0f});
    camera.SetScreenSize(lens.width, lens.height);
    camera.fieldOfView = lens.fov;
    const float w = static_cast<float>(lens.width), h = static_cast<float>(lens.height);
    // Two opposite corners, the centre and two lopsided points: a swapped or mirrored axis would
    // pass at the centre but not at (108, 1536) on the 1080 by 1920 screen.
    const glm::vec2 pixels[] = {{0, 0}, {w, h}, {w * 0.5f, h * 0.5f}, {w * 0.1f, h * 0.8f}, {w * 0.93f, 17.0f}};
    for (const glm::vec2& pixel : pixels) {
      const engine::Ray ray = camera.ScreenPointToRay(pixel);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
      // Distance 0 is the ray's own origin. It must project to the same pixel with a depth above
      // zero, so the ray has to start in front of the eye and not at it, where the projection has
      // no answer.
      for (float distance : {0.0f, 1.0f, 12.5f, 300.0f}) {
        const glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(distance));
        // The tolerance grows with the screen: 2e-3 of a width of 1080 is about 2.2 pixels.
        EXPECT_NEAR(back.x, pixel.x, 2e-3f * w) << lens.width << " at " << distance;
        EXPECT_NEAR(back.y, pixel.y, 2e-3f * h) << lens.width << " at " << distance;
        EXPECT_GT(back.z, 0.0f);
      }
    }
    const glm::vec3 worldPoints[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0.5f, 6}};
    for (const glm::vec3& p : worldPoints) {
      const glm::vec3 screen = camera.WorldToScreenPoint(p);
      // The way back from world to screen to ray: glm::vec2 drops the depth, so the ray can only
      // be asked to pass through the point, not to say how far along it lies.
      EXPECT_LT(DistanceToRay(camera.ScreenPointToRay(glm::vec2(screen)), p), 1e-3f);
    }
    // Each lens gets a fresh camera, so the old one goes here; the reference above is dead from
    // this point until the next pass binds a new one.
    Scene::Current().Clear();
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheCameraAndDepthIsTheDistanceAlongItsForward) {
  Camera& camera = MakeCamera({0, 10, -10}, {0, 0, 0});
  const SceneObject& o = *camera.sceneObject();
  const glm::vec3 ahead = o.GetPosition() + o.Forward() * 7.0f;

  const glm::vec3 centre = camera.WorldToScreenPoint(ahead);
  // A point straight ahead lands on the middle of the default screen, 1080 / 2 and 1920 / 2, and
  // its z is the 7 units walked along Forward.
  EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
  EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
  EXPECT_NEAR(centre.z, 7.0f, 1e-4f);

  const glm::vec3 right = camera.WorldToScreenPoint(ahead + o.Right());
  const glm::vec3 up = camera.WorldToScreenPoint(ahead + o.Up());
  // One unit sideways must move x by more than a pixel and leave y alone, and one unit up the
  // reverse. Screen y therefore grows upwards, from the bottom edge.
  EXPECT_GT(right.x, centre.x + 1.0f);
  EXPECT_NEAR(right.y, centre.y, 1e-2f);
  EXPECT_GT(up.y, centre.y + 1.0f);
  EXPECT_NEAR(up.x, centre.x, 1e-2f);
  // Looking down the +z axis from above and behind, world +x is to the right of the view.
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, camera.WorldToScreenPoint({0, 0, 0}).x);

  // Points behind the eye keep a negative depth, so a caller can tell them from visible ones by
  // the sign of z.
  const glm::vec3 behind = camera.WorldToScreenPoint(o.GetPosition() - o.Forward() * 3.0f);
  EXPECT_NEAR(behind.z, -3.0f, 1e-4f);
}

TEST_F(CameraTest, TheMatricesPutPointsWhereWorldToScreenPointDoesWithOpenGlDepth) {
  Camera& camera = MakeCamera({-2, 4, -6}, {1, 0, 2});
  camera.SetScreenSize(640, 480);
  camera.nearClip = 0.5f;
  camera.farClip = 50.0f;
  // glm multiplies column vectors from the left, so the view applies first and the projection
  // second.
  const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  const glm::vec3 points[] = {{1, 0, 2}, {3, 1, -1}, {-2, 0, 5}};
  for (const glm::vec3& p : points) {
    const glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 screen = camera.WorldToScreenPoint(p);
    // Maps the -1 to 1 range onto pixels: an ndc.x of 0 gives 320 on this 640 wide screen, and 1
    // gives 640.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 640.0f, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 480.0f, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f) << "clip w is the eye depth";
  }
  const SceneObject& o = *camera.sceneObject();
  // The near plane must land on -1 and the far plane on 1, the OpenGL depth range; a projection
  // built for a 0 to 1 range would fail at the near plane.
  for (auto [depth, expectedNdcZ] : {std::pair{0.5f, -1.0f}, std::pair{50.0f, 1.0f}}) {
    const glm::vec4 clip = viewProjection * glm::vec4(o.GetPosition() + o.Forward() * depth, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, expectedNdcZ, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsTheLastEnabledCameraAndFallsBackWhenItGoes) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1}, "first");
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 1}, "second");
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  second.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &second);
  // Switching the object off takes its camera out just as disabling the component does. It stays
  // off, so destroying the first camera below leaves no candidate, and main() must be null at
  // once, without a frame being run.
  second.sceneObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), &first);
  Scene::Current().Destroy(first.sceneObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AnEarlierCameraGoingLeavesTheLastEnabledOneMain) {
  Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1}, "first");
  Camera& second = MakeCamera({0, 0, 0}, {0, 0, 1}, "second");
  Camera& third = MakeCamera({0, 0, 0}, {0, 0, 1}, "third");
  first.SetEnabled(false);  // a swap with the last would put "third" before "second"
  EXPECT_EQ(Camera::main(), &third);
  third.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // Enabling again puts a camera at the end of the order, so the one created earliest becomes main
  // here. Disabling it once more uncovers "second", since "third" is still disabled.
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, ScreenSizesBelowOnePixelAreRefused) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 1});
  // One bad side refuses the whole call: neither the 600 here nor the 800 below is taken, and both
  // defaults stay.
  camera.SetScreenSize(0, 600);
  camera.SetScreenSize(800, -1);
  EXPECT_EQ(camera.screenWidth(), 1080);
  EXPECT_EQ(camera.screenHeight(), 1920);
}

// The view matrix is kept between calls: moving the camera, or what it is
// mounted on, by writing the local fields directly must still move the view.
TEST_F(CameraTest, TheViewFollowsTheCameraAndItsMountBetweenCalls) {
  SceneObject* mount = Scene::Current().CreateObject("mount");
  Camera& camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  camera.sceneObject()->SetParent(mount);
  const glm::vec3 target(0, 0, 0);
  const glm::vec3 before = camera.WorldToScreenPoint(target);
  EXPECT_NEAR(before.x, 540.0f, 1e-2f);

  camera.sceneObject()->localPosition.x += 1.0f;  // the camera steps right: the target goes left
  const glm::vec3 stepped = camera.WorldToScreenPoint(target);
  EXPECT_LT(stepped.x, before.x - 1.0f);

  // The camera's own +1 and the mount's -2 add up to x = -1, so the target at 0 is now one unit to
  // its right while the depth stays 10.
  mount->localPosition.x -= 2.0f;  // the mount carries it a step further left than it started
  const glm::vec3 carried = camera.WorldToScreenPoint(target);
  EXPECT_GT(carried.x, before.x + 1.0f);
  EXPECT_NEAR(carried.z, 10.0f, 1e-3f);
  const glm::mat4 view = camera.ViewMatrix();
  const glm::vec3 eye = glm::vec3(view * glm::vec4(target, 1.0f));
  EXPECT_NEAR(eye.x, 1.0f, 1e-4f) << "the target is one metre right of the camera";
}
