// The About box: title, version and description of the program, the maker's web and
// mail links, and a button that starts the system-information tool.
//
// Modal, fixed size, at a fixed screen place. The links are underlined while the
// mouse is over them and lose the underline over the box's background; a click hands
// the home page or a "mailto:" link to the shell. OK is the default and the cancel
// button, so Enter (on OK) and Escape close the box.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

#include "clicklabel.h"
#include "registry.h"
#include "services.h"
#include "sysinfo.h"
#include "twips.h"

namespace velmor::ui {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  frmAbout(const Twips& twips, ShellService& shell, ProgramStarter& starter, MessageBoxes& messages,
           Registry& registry, SysInfoLookup lookup, QWidget* parent = nullptr);

  // The address a click on link `index` opens.
  static QString LinkTarget(int index);

  // Starts the system-information tool, or says that there is none.
  void StartSysInfo();
  // Reads one registry value (see registry.h).
  RegistryResult<QString> GetKeyValue(std::uint32_t KeyRoot, const QString& KeyName,
                                      const QString& SubKeyRef);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void BuildSeparator(const Twips& twips);
  void BuildPictures(const Twips& twips);
  void BuildTexts(const Twips& twips);
  void BuildLinks(const Twips& twips);
  void BuildButtons(const Twips& twips);
  void OnLinkClicked(int index);

  ShellService& shell_;
  ProgramStarter& starter_;
  MessageBoxes& messages_;
  Registry& registry_;
  SysInfoLookup lookup_;
  std::array<ClickLabel*, 2> lblLink_{};  // index 0: the web address, 1: the mail address
};

}  // namespace velmor::ui
