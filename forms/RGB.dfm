object RGBForm: TRGBForm
  Left = 300
  Top = 200
  BorderStyle = bsDialog
  Caption = 'RGB補正'
  ClientWidth = 270
  ClientHeight = 261
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnShow = FormShow
  object Label1: TLabel
    Left = 8
    Top = 8
    Caption = 'Red Element'
  end
  object TrackBar1: TTrackBar
    Left = 4
    Top = 22
    Width = 206
    Height = 30
    Max = 255
    Min = -255
    Orientation = trHorizontal
    Frequency = 15
    LineSize = 5
    PageSize = 15
    Position = 0
    TickMarks = tmBottomRight
    OnChange = TrackBar1Change
  end
  object Panel1: TPanel
    Left = 214
    Top = 24
    Width = 49
    Height = 25
    BevelInner = bvLowered
    Caption = '0'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label2: TLabel
    Left = 8
    Top = 54
    Caption = '-255                     0                      +255'
  end
  object Label3: TLabel
    Left = 8
    Top = 76
    Caption = 'Green Element'
  end
  object TrackBar2: TTrackBar
    Left = 4
    Top = 90
    Width = 206
    Height = 30
    Max = 255
    Min = -255
    Orientation = trHorizontal
    Frequency = 15
    LineSize = 5
    PageSize = 15
    Position = 0
    TickMarks = tmBottomRight
    OnChange = TrackBar2Change
  end
  object Panel2: TPanel
    Left = 214
    Top = 92
    Width = 49
    Height = 25
    BevelInner = bvLowered
    Caption = '0'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 122
    Caption = '-255                     0                      +255'
  end
  object Label5: TLabel
    Left = 8
    Top = 144
    Caption = 'Blue Element'
  end
  object TrackBar3: TTrackBar
    Left = 4
    Top = 158
    Width = 206
    Height = 30
    Max = 255
    Min = -255
    Orientation = trHorizontal
    Frequency = 15
    LineSize = 5
    PageSize = 15
    Position = 0
    TickMarks = tmBottomRight
    OnChange = TrackBar3Change
  end
  object Panel3: TPanel
    Left = 214
    Top = 160
    Width = 49
    Height = 25
    BevelInner = bvLowered
    Caption = '0'
    Font.Charset = SHIFTJIS_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'ＭＳ Ｐゴシック'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label6: TLabel
    Left = 8
    Top = 190
    Caption = '-255                     0                      +255'
  end
  object Button1: TButton
    Left = 56
    Top = 222
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
  end
  object Button2: TButton
    Left = 140
    Top = 222
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
  end
end
