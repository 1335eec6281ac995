#pragma once
// Builds scene objects from scene files (assets/scenes/NAME.yaml) and copies of templates.
//
// A scene file:
//   objects:
//     - name: MainCamera          # required
//       tag: MainCamera           # default "Untagged"
//       active: true              # default true
//       position: [0.5, 0, -10]   # world units, relative to the parent
//       rotation: 0               # degrees about the screen axis
//       scale: [1, 1, 1]
//       components:
//         - Camera: {size: 2.5}
//         - GameManager: {canvas: Canvas, firstScene: Bedroom}   # references are object paths
//       children: [ ... ]
//     - include: house/Overlay.yaml   # splices the objects of another file under assets/scenes/ (here, or
//                                     # in a children list: they become children of that object)
#include <string>

namespace engine {

class SceneObject;
class World;

class SceneLoader {
public:
    // Builds every object of the file (a path under assets/, e.g. "scenes/Menu.yaml") into the world.
    // Throws SceneError naming file, line and object path; the world then holds no object of the file.
    static void LoadFile(World& world, const std::string& assetsRoot, const std::string& file);
    // The same from text; `file` labels messages.
    static void LoadText(World& world, const std::string& text, const std::string& file,
                         const std::string& assetsRoot = {});
    // A copy of an object built from a scene file, with references inside it pointing into the copy.
    static SceneObject* Copy(World& world, const SceneObject& original, SceneObject* parent = nullptr);
    // Lets go of the parsed trees of the world's files that nothing was copied from, keeping their text: called
    // once a scene has loaded (its templates copied), as a tree holds many times its file's text.
    static void DropUnusedTrees(const World& world);
};

}  // namespace engine
