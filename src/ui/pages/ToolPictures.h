#pragma once

#include <QIcon>
#include <QPixmap>

namespace timetable {

// The pictures of the tool buttons of "Действия".
enum class ToolPicture {
    HoursReport, TeacherCounts, LoadFromGrid, Clear, Save, Word, Excel, Print, Publish, Withdraw, OpenFolder, Undo, Redo
};

inline constexpr ToolPicture kAllToolPictures[] = {
    ToolPicture::HoursReport, ToolPicture::TeacherCounts, ToolPicture::LoadFromGrid, ToolPicture::Clear,
    ToolPicture::Save,        ToolPicture::Word,          ToolPicture::Excel,        ToolPicture::Print,
    ToolPicture::Publish,     ToolPicture::Withdraw,      ToolPicture::OpenFolder,   ToolPicture::Undo,
    ToolPicture::Redo,
};

// A tool picture of side x side device-independent pixels, drawn at the given device pixel
// ratio so that it stays sharp on dense screens. A disabled picture is the same drawing in
// faded grey.
QPixmap toolPicture(ToolPicture which, int side, bool enabled, qreal devicePixelRatio);
// The same at the application's device pixel ratio.
QPixmap toolPicture(ToolPicture which, int side, bool enabled);

// An icon for a tool button: the picture, and its faded form for the disabled button, at
// single and double density.
QIcon toolIcon(ToolPicture which, int side);

}  // namespace timetable
