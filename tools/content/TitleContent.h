#pragma once
// The title's test content, drawn and compiled from content/test/src: the title images (a
// maker's mark naming nobody, a second logo, the title logo and its prompt, beside the UI
// test's title image), the caution notices reading "PLACEHOLDER" for every language, the
// title's scene objects (src/title/title.fls and their layouts) and its sound packs
// (src/sound/title_sounds.json); beside them the final result's report images that the
// result monitor shows. Written under gen/title_scene, gen/sound and gen/result.
#include <string>

namespace content_tools {

// `folder` is the generated-sources folder, `sourceFolder` content/test/src. Runs after the
// UI test's sources, whose title image archive it extends.
bool WriteTitleSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

} // namespace content_tools
