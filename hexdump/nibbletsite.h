#pragma once
// The maker's addresses that the About box and the Help menu open.
namespace nibblet {

inline constexpr const char *kMakerMail = "mailto:info@holmvardt.example";
inline constexpr const char *kMakerUrl = "https://holmvardt.example";
// The help beside the program.
inline constexpr const char *kHelpFile = "nibblet.chm";

} // namespace nibblet
