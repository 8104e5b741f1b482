// Hello: a window with a text box and a button; the button ends the program.
#include <VL.h>
#include <VL_ARDUINO.h>

static VL_POPUPWINDOW Window;
static VL_BASETEXTBOX Box;
static VL_BASEBUTTON Button;
static VL_BASECONTROLMANAGER Manager;
static VL_IControl *Controls[2];
static TEXTCHAR Title[] = "Hello", ButtonText[] = "OK", Typed[17];

static void ButtonClick(void *, void *, void *) {
  Manager.ControlManagerIntf.VPTR->Exit(&Manager.ControlManagerIntf, 1);
}

void setup() {
  VL_ArduinoBegin(VL_ARDUINO_CS_PIN, VL_ARDUINO_DC_PIN, VL_ARDUINO_RESET_PIN);
  VL_ArduinoTerminalInput();  // keys typed in a terminal on Serial, 115200 baud
  VL_InitGraph(VL_CC_Cyan);
  VL_InitMessageDevice();
  VL_CreatePopUpWindow(&Window, 40, 40, 240, 160, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, Title, NULL);
  VL_CreateBaseTextBox(&Box, 64, 96, 192, 24, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, Typed, 16);
  VL_CreateBaseButton(&Button, 128, 144, 64, 32, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, 0, ButtonText);
  Button.OnClick = ButtonClick;
  VL_CreateBaseControlManagerEx(&Manager, &Window.WindowIntf, Controls, 2);
  VL_ClearBaseControlManagerContro(&Manager);
  VL_AddBaseControlManagerControl(&Manager, &Box.ControlIntf);
  VL_AddBaseControlManagerControl(&Manager, &Button.ControlIntf);
  Manager.ControlManagerIntf.VPTR->Run(&Manager.ControlManagerIntf);
  VL_EndGraph();
  VL_ArduinoEnd();
}

void loop() {}
