object ViewForm: TViewForm
  Left = 682
  Top = 105
  AutoScroll = False
  Caption = 'Untitled'
  ClientWidth = 104
  ClientHeight = 37
  Color = clOlive
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  FormStyle = fsMDIChild
  Menu = MainMenu1
  Position = poDefaultPosOnly
  Visible = True
  OnActivate = FormActivate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  OnDeactivate = FormDeactivate
  OnKeyDown = FormKeyDown
  OnResize = FormResize
  OnShow = FormShow
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 24
    Height = 24
    AutoSize = True
    OnMouseDown = Image1MouseDown
    OnMouseMove = Image1MouseMove
    OnMouseUp = Image1MouseUp
  end
  object SaveFileDialog: TSaveDialog
    FileEditStyle = fsEdit
    Filter = 'Bitmap(*.bmp)|*.bmp|JPEG(JFIF)(*.jpg)|*.jpg|TIFF(*.tif)|*.tif|Icon(*.ico)|*.ico'
    Options = [ofOverwritePrompt]
  end
  object PrinterSetupDialog1: TPrinterSetupDialog
  end
  object PrintDialog1: TPrintDialog
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'ﾌｧｲﾙ(&F)'
      object New1: TMenuItem
        Caption = '新規作成(&N)...'
        OnClick = New1Click
      end
      object Open1: TMenuItem
        Caption = '開く(&O)...'
        OnClick = Open1Click
      end
      object List1: TMenuItem
        Caption = '一覧(&L)'
        object View1: TMenuItem
          Caption = '表示(&V)'
          OnClick = View1Click
        end
        object Size1: TMenuItem
          Caption = 'ｻｲｽﾞ指定(&S)'
          OnClick = Size1Click
        end
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Close1: TMenuItem
        Caption = '閉じる(&C)'
        OnClick = Close1Click
      end
      object Save1: TMenuItem
        Caption = '保存(&S)'
        OnClick = Save1Click
      end
      object Copy1: TMenuItem
        Caption = 'ｺﾋﾟｰ(&Y)'
        OnClick = Copy1Click
      end
      object Move1: TMenuItem
        Caption = '移動(&M)'
        OnClick = Move1Click
      end
      object Rename1: TMenuItem
        Caption = 'ﾌｧｲﾙ名変更(&R)'
        OnClick = Rename1Click
      end
      object Delete1: TMenuItem
        Caption = '削除(&D)'
        OnClick = Delete1Click
      end
      object N13: TMenuItem
        Caption = '-'
      end
      object Print1: TMenuItem
        Caption = '印刷(&P)...'
        object Print2: TMenuItem
          Caption = '印刷(&P)'
          OnClick = Print2Click
        end
        object Preview1: TMenuItem
          Caption = 'ﾌﾟﾚﾋﾞｭｰ(&V)'
          OnClick = Preview1Click
        end
        object Setup1: TMenuItem
          Caption = '設定(&S)'
          OnClick = Setup1Click
        end
      end
      object N14: TMenuItem
        Caption = '-'
      end
      object Control1: TMenuItem
        Caption = 'ｺﾝﾄﾛｰﾙｾﾝﾀｰ(&E)'
        OnClick = Control1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = '終了(&X)'
        OnClick = Exit1Click
      end
    end
    object Edit1: TMenuItem
      Caption = '編集(&E)'
      GroupIndex = 4
      object Areasetting1: TMenuItem
        Caption = '範囲指定(&A)'
        GroupIndex = 4
        OnClick = Areasetting1Click
      end
      object N4: TMenuItem
        Caption = '-'
        GroupIndex = 4
      end
      object Copytoclipboard1: TMenuItem
        Caption = 'ｺﾋﾟｰ(&C)'
        GroupIndex = 4
        ShortCut = 16451
        OnClick = Copytoclipboard1Click
      end
      object Cuttoclipboard1: TMenuItem
        Caption = '切り取り(&X)'
        GroupIndex = 4
        ShortCut = 16472
        OnClick = Cuttoclipboard1Click
      end
      object Pastefromclipboard1: TMenuItem
        Caption = '貼り付け(&V)'
        Enabled = False
        GroupIndex = 4
        ShortCut = 16470
        OnClick = Pastefromclipboard1Click
      end
      object Pastewithlocation1: TMenuItem
        Caption = '位置を指定して貼り付け(&L)'
        Enabled = False
        GroupIndex = 4
        ShortCut = 16460
        OnClick = Pastewithlocation1Click
      end
      object Clearclipboard1: TMenuItem
        Caption = 'ｸﾘｱｰ(&Z)'
        Enabled = False
        GroupIndex = 4
        ShortCut = 16474
        OnClick = Clearclipboard1Click
      end
      object N10: TMenuItem
        Caption = '-'
        GroupIndex = 4
      end
      object Text1: TMenuItem
        Caption = 'ﾃｷｽﾄ(&T)'
        GroupIndex = 4
        OnClick = Text1Click
      end
      object N11: TMenuItem
        Caption = '-'
        GroupIndex = 4
      end
      object MakeBlank1: TMenuItem
        Caption = '余白の作成(&B)'
        GroupIndex = 4
        OnClick = MakeBlank1Click
      end
      object Triming1: TMenuItem
        Caption = 'ﾄﾘﾐﾝｸﾞ(&M)'
        GroupIndex = 4
        OnClick = Triming1Click
      end
      object N3: TMenuItem
        Caption = '-'
        GroupIndex = 4
      end
      object Undo1: TMenuItem
        Caption = 'ｱﾝﾄﾞｳ(&U)'
        Enabled = False
        GroupIndex = 4
        OnClick = Undo1Click
      end
    end
    object Option1: TMenuItem
      Caption = 'ｵﾌﾟｼｮﾝ(&O)'
      GroupIndex = 5
      object Stretch1: TMenuItem
        Caption = 'ｽﾄﾚｯﾁ(&S)'
        GroupIndex = 5
        OnClick = Stretch1Click
      end
      object Original1: TMenuItem
        Caption = 'もとの大きさ(&O)'
        GroupIndex = 5
        OnClick = Original1Click
      end
      object Originalimage1: TMenuItem
        Caption = 'もとの画像(&I)'
        GroupIndex = 5
        OnClick = Originalimage1Click
      end
      object N5: TMenuItem
        Caption = '-'
        GroupIndex = 5
      end
      object Areacolor1: TMenuItem
        Caption = '範囲色(&L)'
        Enabled = False
        GroupIndex = 5
        OnClick = Areacolor1Click
      end
      object Wallpaper1: TMenuItem
        Caption = '壁紙に設定(&W)'
        GroupIndex = 5
        OnClick = Wallpaper1Click
      end
    end
    object Turn1: TMenuItem
      Caption = '回転(&T)'
      GroupIndex = 6
      object N901: TMenuItem
        Caption = '90゜(&Q)'
        GroupIndex = 6
        OnClick = N901Click
      end
      object N1801: TMenuItem
        Caption = '180゜(&H)'
        GroupIndex = 6
        OnClick = N1801Click
      end
      object N2701: TMenuItem
        Caption = '270゜(&T)'
        GroupIndex = 6
        OnClick = N2701Click
      end
      object Revers1: TMenuItem
        Caption = '反転(&R)'
        GroupIndex = 6
        OnClick = Revers1Click
      end
    end
    object Effect1: TMenuItem
      Caption = '効果(&F)'
      GroupIndex = 7
      object Bright1: TMenuItem
        Caption = '明るさ(&B)'
        GroupIndex = 7
        OnClick = Bright1Click
      end
      object Contrast1: TMenuItem
        Caption = 'ｺﾝﾄﾗｽﾄ(&C)'
        GroupIndex = 7
        OnClick = Contrast1Click
      end
      object Sobel1: TMenuItem
        Caption = '輪郭抽出(&G)'
        GroupIndex = 7
        OnClick = Sobel1Click
      end
      object PaintSobel1: TMenuItem
        Caption = '輪郭描画(&T)'
        GroupIndex = 7
        OnClick = PaintSobel1Click
      end
      object Edge1: TMenuItem
        Caption = 'ｴｯｼﾞ強調(&E)'
        GroupIndex = 7
        OnClick = Edge1Click
      end
      object Flat1: TMenuItem
        Caption = 'ぼかし(&F)'
        GroupIndex = 7
        OnClick = Flat1Click
      end
      object Median1: TMenuItem
        Caption = 'ﾉｲｽﾞ除去(&M)'
        GroupIndex = 7
        OnClick = Median1Click
      end
      object Posterisation1: TMenuItem
        Caption = 'ﾎﾟｽﾀﾘｾﾞｰｼｮﾝ(&P)'
        GroupIndex = 7
        OnClick = Posterisation1Click
      end
      object Mosaic1: TMenuItem
        Caption = 'ﾓｻﾞｲｸ(&S)'
        GroupIndex = 7
        OnClick = Mosaic1Click
      end
      object Negative1: TMenuItem
        Caption = 'ﾈｶﾞﾃｨﾌﾞ(&N)'
        GroupIndex = 7
        OnClick = Negative1Click
      end
      object RGB1: TMenuItem
        Caption = 'RGB補正(&R)'
        GroupIndex = 7
        OnClick = RGB1Click
      end
      object N12: TMenuItem
        Caption = '-'
        GroupIndex = 7
      end
      object Reduce1: TMenuItem
        Caption = '色数の変更(&D)'
        GroupIndex = 7
        OnClick = Reduce1Click
      end
      object N6: TMenuItem
        Caption = '-'
        GroupIndex = 7
      end
      object MonoColor1: TMenuItem
        Caption = '単色表示(&O)'
        GroupIndex = 7
        OnClick = MonoColor1Click
      end
      object Framing1: TMenuItem
        Caption = '額縁効果(&A)'
        GroupIndex = 7
        OnClick = Framing1Click
      end
    end
  end
end
