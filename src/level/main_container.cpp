/*
 * Queues the world's debug shapes with the field's transform when a world is set.
 */
#include "level/main_container.h"

#include <box2d/b2_world.h>

#include "engine/render/renderer.h"

void MainContainer::draw(engine::Renderer& renderer, const engine::Transform& transform) {
  if (world) renderer.addCommand([this](const engine::Transform&) { world->DebugDraw(); }, transform);
}
